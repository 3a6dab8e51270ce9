#include "reports/word_report.h"

#include "core/files/file_copy.h"
#include "core/files/file_system.h"
#include "reports/copy_failure.h"

#include <string>

namespace kvlin {

void HandOverToWordProcessor(const std::filesystem::path& statement, const std::filesystem::path& wordCopy) {
    try {
        CopyFileKeepingTime(statement, wordCopy);
    } catch (const FileError& error) {
        const std::string statementName = statement.filename().string();
        throw CopyFailure("Не удалось скопировать файл " + statementName + " в файл " +
                              wordCopy.filename().string() + "; файл " + statementName + " сохранен.",
                          error);
    }
    RemoveFile(statement);
}

} // namespace kvlin
