#pragma once
// A text pane of the window: a list of lines and a read-only flag. The lines live in one buffer, each
// followed by '\n', with the offsets of their starts, so a pane of a million lines costs no more than
// its bytes and a front end can show the whole text in one step.
//
// The lines come in two kinds: the lines of a file (loaded, staged as a command writes them, or typed
// by the user) and, after them, lines that only the pane shows (a summary, a hint, a help text). Only
// the first kind is ever saved to a file.
//
// Lines can also be staged: a command that writes a file line by line and would then load that file
// into the pane stages the same lines as it writes them, and shows them at the moment it would have
// loaded the file. Staged lines are invisible until then, and every other change of the pane drops them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/growing_array.h"
#include "core/text/line_streams.h"

namespace kvlin {

class Pane {
public:
    void clear();
    // Appends a line that only the pane shows: it never reaches a file.
    void appendLine(std::string_view line);
    // Replaces the content by the lines of a file, as they are (FileError if it cannot be read).
    void loadFile(const std::filesystem::path& path);
    // Replaces the content by the lines of a text whose lines are separated by '\n' (an edit in the
    // window), all of them the file's; a final '\n' does not start another line.
    void setText(std::string_view text);
    // Writes every line of the file's (not the lines only the pane shows) followed by CR LF, the last
    // one included, replacing the file only once it is completely written.
    void saveToFile(const std::filesystem::path& path) const;

    // Staging: see above.
    void stageLine(std::string_view line);
    void showStagedAfterContent(); // the content becomes the old content followed by the staged lines
    void showStagedOnly();         // the content becomes the staged lines
    void dropStaged();

    std::size_t lineCount() const { return shownLines_; }
    // The leading lines that are the file's; the rest only the pane shows.
    std::size_t fileLineCount() const { return fileLines_; }
    // Whether the user's typing (setText) changed the lines since they last came from a file.
    bool edited() const { return edited_; }
    std::string_view line(std::size_t index) const;
    // All lines, each followed by '\n'.
    std::string_view text() const { return std::string_view(text_.data(), shownBytes_); }
    std::vector<std::string> lines() const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // Asks the front end to bring the lines from `first` to the end into view, `first` kept in view
    // when they do not all fit: the part a command has just added, so the user sees what the command
    // did. The request lasts until the pane changes again.
    void revealFrom(std::size_t first);
    std::optional<std::size_t> revealedFrom() const { return reveal_; }
    // Grows with every change of what the pane shows, so a front end knows when to redraw.
    std::uint64_t revision() const { return revision_; }

private:
    void indexLines(); // rebuilds starts_ from text_, all of it shown
    void showAll();

    GrowingArray<char> text_;
    GrowingArray<std::size_t> starts_;
    std::size_t shownBytes_ = 0, shownLines_ = 0; // staged lines lie beyond these
    std::size_t fileLines_ = 0;
    bool edited_ = false;
    bool readOnly_ = true;
    std::optional<std::size_t> reveal_;
    std::uint64_t revision_ = 0;
};

// Stages every line written to it in a pane.
class PaneStaging final : public LineSink {
public:
    explicit PaneStaging(Pane& pane) : pane_(pane) { pane_.dropStaged(); }
    void writeLine(std::string_view line) override { pane_.stageLine(line); }

private:
    Pane& pane_;
};

} // namespace kvlin
