#include "core/text/errors.h"

#include "core/text/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kvlin {

std::string QuotedForMessage(std::string_view text) {
    constexpr std::size_t kLongest = 200;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted;
    for (std::size_t at = 0; at < text.size();) {
        if (quoted.size() >= kLongest)
            return quoted + "…";
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0 || IsControlCharacter(text, at, length)) {
            for (std::size_t i = 0; i < std::max<std::size_t>(length, 1); ++i) {
                const auto byte = static_cast<unsigned char>(text[at + i]);
                quoted.append("\\x").push_back(kHex[byte >> 4]);
                quoted.push_back(kHex[byte & 0xF]);
            }
            at += std::max<std::size_t>(length, 1);
        } else {
            quoted.append(text.substr(at, length));
            at += length;
        }
    }
    return quoted;
}

std::string WithDetail(std::string headline, std::string_view detail) {
    if (!detail.empty())
        headline.append("\r\n").append(detail);
    return headline;
}

std::string MessageOf(const UserError& error) { return WithDetail(error.what(), error.detail()); }

void InputError::locate(const std::string& file, long lineNumber, const std::string& lineText,
                        const std::string& expected) {
    std::string where = "Файл ";
    where.append(file).append(", строка ").append(std::to_string(lineNumber));
    where.append(": \"").append(QuotedForMessage(lineText)).append("\"");
    detail_ = WithDetail(std::move(where), expected);
    located_ = true;
}

void InputError::locateEnd(const std::string& file, long lineCount, const std::string& expected) {
    std::string where = "Файл ";
    where.append(file).append(" закончился после строки ").append(std::to_string(lineCount)).append(".");
    detail_ = WithDetail(std::move(where), expected);
    located_ = true;
}

void InputError::locateAt(const std::string& file, long lineNumber, const std::string& expected) {
    std::string where = "Файл ";
    where.append(file).append(", строка ").append(std::to_string(lineNumber)).append(".");
    detail_ = WithDetail(std::move(where), expected);
    located_ = true;
}

std::string ReasonInWords(int errnoValue) {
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
    case ENAMETOOLONG:
        return "имя файла слишком длинное";
    case ENOTDIR:
        return "часть пути не является каталогом";
    case ELOOP:
        return "слишком много символических ссылок подряд (ссылка может указывать сама на себя)";
    case EEXIST:
        return "файл с таким именем уже есть";
    case EBUSY:
        return "файл или устройство занято";
    case EFBIG:
        return "файл слишком велик";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case ETXTBSY:
        return "файл занят выполняемой программой";
    case ENXIO:
    case ENODEV:
        return "устройство недоступно";
    case ENOMEM:
        return "недостаточно памяти";
    case ESTALE:
        return "файл на сетевом диске больше недоступен";
    case EOPNOTSUPP:
        return "файловая система не поддерживает это действие";
    case EAGAIN:
        return "ресурс временно недоступен";
    default: // in the program's words, the system's own after them
        return "системная ошибка " + std::to_string(errnoValue) + " (" + std::strerror(errnoValue) + ")";
    }
}

FileError::FileError(const std::string& action, const std::string& file, int errnoValue)
    : UserError("Ошибка ввода-вывода: " + action + " " + file, ReasonInWords(errnoValue)) {}

FileError::FileError(const std::string& action, const std::string& file, const std::string& reason)
    : UserError("Ошибка ввода-вывода: " + action + " " + file, reason) {}

FileError FileError::WriteProtected(const std::string& action, const std::string& file) {
    return FileError(action, file, "файл защищен от записи; он не изменен");
}

FileError FileError::DirectoryClosed(const std::string& directory, const std::string& file, bool fileExists,
                                     int errnoValue) {
    std::string detail =
        errnoValue == EROFS ? "каталог доступен только для чтения" : "каталог защищен от записи";
    detail.append("; файл ").append(file);
    // A file is replaced by a new version made beside it, so a closed directory keeps it from changing.
    detail.append(fileExists ? " не изменен: его новый вариант создается рядом с ним" : " не создан");
    return FileError(Worded{}, "Ошибка ввода-вывода: в каталоге " + directory + " нельзя создавать файлы",
                     std::move(detail));
}

std::string BoundaryMessage(const std::exception& error) {
    if (const auto* userError = dynamic_cast<const UserError*>(&error))
        return MessageOf(*userError);
    return error.what();
}

} // namespace kvlin
