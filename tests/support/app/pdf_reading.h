#pragma once
// A PDF read back with poppler's tools, as a user's PDF reader would read it: the text of its pages,
// the words with their boxes, the number of pages. A test that finds no pdftotext fails (tools/setup
// installs poppler-utils).
#include <filesystem>
#include <string>
#include <vector>

namespace kvlin::test {

struct PdfWord {
    std::string text;
    int page = 0;                                  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points, y downward from the top of the page
    double centreX() const { return (xMin + xMax) / 2; }
    double centreY() const { return (yMin + yMax) / 2; }
};

// The text of pages first to last (from 1; 0 for the whole document), laid out as on the page.
std::string PdfText(const std::filesystem::path& pdf, int first = 0, int last = 0);
// Every word of the document with its page and box.
std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf);
int PdfPageCount(const std::filesystem::path& pdf);
// The table of fonts pdffonts prints: name, type, encoding, embedded, subset, ToUnicode.
std::string PdfFonts(const std::filesystem::path& pdf);

} // namespace kvlin::test
