#include "tests/support/app/pdf_reading.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <regex>
#include <stdexcept>

namespace kvlin::test {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Output(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
    if (::pclose(pipe) != 0)
        throw std::runtime_error("failed: " + command);
    return output;
}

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
    return Output(command + " " + Quoted(pdf) + " - 2>&1");
}

std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
    const std::string html = Output("pdftotext -bbox -enc UTF-8 " + Quoted(pdf) + " - 2>&1");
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

std::string PdfFonts(const std::filesystem::path& pdf) { return Output("pdffonts " + Quoted(pdf) + " 2>&1"); }

int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string info = Output("pdfinfo " + Quoted(pdf) + " 2>&1");
    const std::size_t at = info.find("Pages:");
    if (at == std::string::npos)
        throw std::runtime_error("no page count from pdfinfo for " + pdf.string());
    return std::stoi(info.substr(at + 6));
}

} // namespace kvlin::test
