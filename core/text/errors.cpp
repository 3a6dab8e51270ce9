#include "core/text/errors.h"

#include <cerrno>
#include <cstring>

namespace kvlin {

namespace {

// A line quoted in a message: a very long one (a binary file read as text, a paragraph pasted into
// the catalogue) is cut after about 200 bytes, at a character boundary, so the message stays readable.
std::string Quoted(const std::string& line) {
    constexpr std::size_t kLongest = 200;
    if (line.size() <= kLongest)
        return line;
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) // inside a UTF-8 letter
        --cut;
    return line.substr(0, cut) + "…";
}

} // namespace

void InputError::locate(const std::string& file, long lineNumber, const std::string& lineText,
                        const std::string& expected) {
    detail_ = "Файл ";
    detail_.append(file).append(", строка ").append(std::to_string(lineNumber));
    detail_.append(": \"").append(Quoted(lineText)).append("\"");
    if (!expected.empty())
        detail_.append("\r\n").append(expected);
    located_ = true;
}

void InputError::locateEnd(const std::string& file, long lineCount, const std::string& expected) {
    detail_ = "Файл ";
    detail_.append(file).append(" закончился после строки ").append(std::to_string(lineCount)).append(".");
    if (!expected.empty())
        detail_.append("\r\n").append(expected);
    located_ = true;
}

namespace {

std::string Reason(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return "файл или каталог не найден";
    case EACCES:
    case EPERM:
        return "нет доступа";
    case EROFS:
        return "каталог доступен только для чтения";
    case ENOSPC:
        return "на диске нет места";
    case EDQUOT:
        return "превышена квота диска";
    case EISDIR:
        return "это каталог, а не файл";
    case EIO:
        return "ошибка устройства";
    default:
        return std::strerror(errnoValue);
    }
}

} // namespace

FileError::FileError(const std::string& action, const std::string& file, int errnoValue)
    : UserError("Ошибка ввода-вывода: " + action + " " + file, Reason(errnoValue)) {}

} // namespace kvlin
