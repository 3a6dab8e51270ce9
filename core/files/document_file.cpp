#include "core/files/document_file.h"

#include "core/text/errors.h"
#include "core/files/file_system.h"
#include "core/files/job_files.h"

#include <optional>
#include <sys/stat.h>

namespace kvlin {

namespace {

const std::filesystem::path& Checked(const std::filesystem::path& target) {
    CheckDocumentTarget(target);
    return target;
}

// The job's file that `followed` is, by name in any folder, or as the same file as one of the working
// directory's (the current directory, where the program opens its files by name): a link to it, a
// link it is, another name of it.
std::optional<std::string_view> JobFileItIs(const std::filesystem::path& given,
                                            const std::filesystem::path& followed) {
    for (const std::string& name : {given.filename().string(), followed.filename().string()})
        if (const std::optional<std::string_view> job = JobFileNamed(name))
            return job;
    struct stat target {};
    if (::stat(followed.c_str(), &target) != 0)
        return std::nullopt;
    for (std::string_view job : kJobFiles) {
        struct stat st {};
        if (::stat(std::string(job).c_str(), &st) == 0 && st.st_dev == target.st_dev &&
            st.st_ino == target.st_ino)
            return job;
    }
    return std::nullopt;
}

} // namespace

void CheckDocumentTarget(const std::filesystem::path& target) {
    const std::filesystem::path followed = FollowLinks(target);
    CheckNamesAFile(target, followed);
    if (const std::optional<std::string_view> job = JobFileItIs(target, followed))
        throw UserError("Документ не записан: " + ShownFileName(target, followed) + " — это файл задания " +
                            std::string(*job) + ", его читает и пишет программа",
                        "Выберите для документа другое имя файла.");
}

DocumentFile::DocumentFile(const std::filesystem::path& target) : file_(Checked(target)) {}

} // namespace kvlin
