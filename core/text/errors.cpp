#include "core/text/errors.h"

#include <cerrno>
#include <cstring>

namespace kvlin {

void InputError::locate(const std::string& file, long lineNumber, const std::string& lineText,
                        const std::string& expected) {
    detail_ = "Файл ";
    detail_.append(file).append(", строка ").append(std::to_string(lineNumber));
    detail_.append(": \"").append(lineText).append("\"");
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
    case ENOENT: return "файл или каталог не найден";
    case EACCES:
    case EPERM: return "нет доступа";
    case EROFS: return "каталог доступен только для чтения";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена квота диска";
    case EISDIR: return "это каталог, а не файл";
    case EIO: return "ошибка устройства";
    default: return std::strerror(errnoValue);
    }
}

} // namespace

FileError::FileError(const std::string& action, const std::string& file, int errnoValue)
    : UserError("Ошибка ввода-вывода: " + action + " " + file, Reason(errnoValue)) {}

} // namespace kvlin
