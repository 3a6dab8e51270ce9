#pragma once
// The stations of one computation kept outside the process's memory: fixed-size records in a temporary
// file that has no name (nothing is left behind, whatever ends the process), written in order and read
// back by index. A traverse of any length costs the process the same few buffers.
#include "documents/recorded_station.h"

#include <memory>

namespace kvlin {

class StationSpool {
public:
    StationSpool() = default;
    ~StationSpool();
    StationSpool(const StationSpool&) = delete;
    StationSpool& operator=(const StationSpool&) = delete;

    // Forgets every station; the file is made on the first append after it. FileError when the file
    // cannot be made or emptied.
    void clear();
    // FileError when the station cannot be written.
    void append(const RecordedStation& station);
    // Writes out what is buffered, so that every station appended can be read.
    void finish();

    long long size() const { return count_; }
    // The station of that index (0 to size() - 1), after finish(). FileError when it cannot be read.
    RecordedStation read(long long index) const;

    // The stations in order from `first`, after finish(), a block at a time.
    class Reader {
    public:
        Reader(const StationSpool& spool, long long first);
        // The next station; false after the last. FileError when it cannot be read.
        bool next(RecordedStation& station);

    private:
        const StationSpool& spool_;
        long long next_;
        std::unique_ptr<RecordedStation[]> block_;
        long long blockFirst_ = 0;
        int blockCount_ = 0;
    };

private:
    void open();
    void flush();
    // Reads `count` stations from `first` into `into`.
    void readBlock(long long first, int count, RecordedStation* into) const;

    int fd_ = -1;
    long long count_ = 0;
    // Stations waiting to be written, and a block of the file as last read (mutable: a read fills it).
    std::unique_ptr<RecordedStation[]> pending_;
    int pendingCount_ = 0;
    mutable std::unique_ptr<RecordedStation[]> block_;
    mutable long long blockFirst_ = -1;
    mutable int blockCount_ = 0;
};

} // namespace kvlin
