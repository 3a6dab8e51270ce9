#include "tests/support/app/pdf_reading.h"

#include "tests/support/app/command_output.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <regex>
#include <stdexcept>

namespace kvlin::test {

namespace {

// The entities pdftotext writes in its HTML.
std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

// A number as pdftotext writes it ('.' whatever the locale).
double Number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::string PdfText(const std::filesystem::path& pdf, int first, int last) {
    std::string command = "pdftotext -layout -enc UTF-8";
    if (first > 0)
        command += " -f " + std::to_string(first);
    if (last > 0)
        command += " -l " + std::to_string(last);
    return CommandOutput(command + " " + ShellQuoted(pdf) + " - 2>&1");
}

std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
    const std::string html = CommandOutput("pdftotext -bbox -enc UTF-8 " + ShellQuoted(pdf) + " - 2>&1");
    static const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<PdfWord> words;
    int pageNumber = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t nextPage = html.find("<page ", at);
        const std::size_t nextWord = html.find("<word ", at);
        if (nextWord == std::string::npos)
            break;
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++pageNumber;
            at = nextPage + 1;
            continue;
        }
        const std::size_t end = html.find("</word>", nextWord);
        std::smatch m;
        const std::string element = html.substr(nextWord, end + 7 - nextWord);
        if (std::regex_match(element, m, word))
            words.push_back(
                {Unescaped(m[5]), pageNumber, Number(m[1]), Number(m[2]), Number(m[3]), Number(m[4])});
        at = end;
    }
    return words;
}

std::string PdfFonts(const std::filesystem::path& pdf) {
    return CommandOutput("pdffonts " + ShellQuoted(pdf) + " 2>&1");
}

int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string info = CommandOutput("pdfinfo " + ShellQuoted(pdf) + " 2>&1");
    const std::size_t at = info.find("Pages:");
    if (at == std::string::npos)
        throw std::runtime_error("no page count from pdfinfo for " + pdf.string());
    return std::stoi(info.substr(at + 6));
}

} // namespace kvlin::test
