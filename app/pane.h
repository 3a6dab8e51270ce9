#pragma once
// A text pane of the window: a list of lines and a read-only flag. The lines live in one buffer, each
// followed by '\n', with the offsets of their starts, so a pane of a million lines costs no more than
// its bytes and a front end can show the whole text in one step.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvlin {

class Pane {
public:
    void clear();
    void appendLine(std::string_view line);
    // Replaces the content by the lines of a file, as they are (FileError if it cannot be read).
    void loadFile(const std::filesystem::path& path);
    // Replaces the content by the lines of a text whose lines are separated by '\n' (an edit in the
    // window); a final '\n' does not start another line.
    void setText(std::string_view text);
    // Writes every line followed by CR LF, the last one included, replacing the file only once it is
    // completely written.
    void saveToFile(const std::filesystem::path& path) const;

    std::size_t lineCount() const { return starts_.size(); }
    std::string_view line(std::size_t index) const;
    // All lines, each followed by '\n'.
    const std::string& text() const { return text_; }
    std::vector<std::string> lines() const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // Grows with every change, so a front end knows when to redraw.
    std::uint64_t revision() const { return revision_; }

private:
    void indexLines(); // rebuilds starts_ from text_

    std::string text_;
    std::vector<std::size_t> starts_;
    bool readOnly_ = true;
    std::uint64_t revision_ = 0;
};

} // namespace kvlin
