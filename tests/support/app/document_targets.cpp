#include "tests/support/app/document_targets.h"

#include "core/files/job_files.h"
#include "core/text/errors.h"
#include "tests/support/closed_directory.h"
#include "tests/support/new_versions.h"
#include "tests/support/test_files.h"

#include <map>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvlin::test {

namespace fs = std::filesystem;

namespace {

// What a target holds: its kind and, for a regular file, its bytes (links followed).
std::string StateOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "missing";
    if (S_ISFIFO(st.st_mode))
        return "pipe";
    if (S_ISSOCK(st.st_mode))
        return "socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "device";
    if (S_ISDIR(st.st_mode))
        return "directory";
    return "file:" + ReadFile(path);
}

// The job's files as they are: every one of them stays as it is, whatever a document does.
std::map<std::string, std::string> JobFiles() {
    std::map<std::string, std::string> files;
    for (std::string_view name : kJobFiles)
        files[std::string(name)] = StateOf(std::string(name));
    return files;
}

// Whether the bytes are a document of the writer's kind.
bool IsDocument(const std::string& state, const std::string& extension) {
    const std::string bytes = state.starts_with("file:") ? state.substr(5) : std::string();
    if (extension == ".pdf")
        return bytes.starts_with("%PDF-") && bytes.find("%%EOF") != std::string::npos;
    if (extension == ".svg")
        return bytes.starts_with("<?xml") && bytes.find("</svg>") != std::string::npos;
    if (extension == ".png")
        return bytes.starts_with("\x89PNG\r\n\x1a\n");
    if (extension == ".dxf")
        return bytes.starts_with("  0\r\nSECTION\r\n") && bytes.ends_with("  0\r\nEOF\r\n");
    if (extension == ".csv")
        return bytes.starts_with("name,x,y,h,kind\r\n") && bytes.ends_with(",traverse\r\n");
    return false;
}

void MakePipe(const fs::path& path) { ::mkfifo(path.c_str(), 0644); }

void MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
}

// A device node of the null device, in the test's own directory: only the superuser makes one.
bool MakeDevice(const fs::path& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; }

struct Target {
    std::string what;
    fs::path path;                                       // what the writer is given
    std::function<bool()> prepare = [] { return true; }; // false: the case cannot be set up here
    fs::path watched{};                                  // the file whose state is checked; `path` when empty
    std::vector<std::string> refusal{}; // words the message holds; empty: the document is written
    bool throughLink = false;           // written: `path` stays a link
};

std::string Message(const UserError& error) {
    return error.detail().empty() ? error.what() : std::string(error.what()) + "\r\n" + error.detail();
}

} // namespace

std::vector<std::string> DocumentTargetFaults(const DocumentWrite& write, const std::string& extension,
                                              bool readOnly) {
    std::vector<std::string> faults;
    fs::create_directories("other/sub");
    fs::create_directory_symlink(".", "alias");
    const std::string x = extension;
    std::vector<Target> targets{
        {"a new file", "new" + x},
        {"an earlier document replaced whole", "earlier" + x,
         [x] { return WriteFile("earlier" + x, "an earlier document"), true; }},
        {"a link to an ordinary file, written through",
         "link" + x,
         [x] {
             WriteFile("other/real" + x, "the user's earlier document");
             fs::create_symlink("other/real" + x, "link" + x);
             return true;
         },
         "other/real" + x,
         {},
         true},
        {"a name as long as the system allows", std::string(255 - x.size(), 'n') + x},
        {"a protected file",
         "kept" + x,
         [x] {
             WriteFile("kept" + x, "the user's own file");
             return ::chmod(("kept" + x).c_str(), 0444) == 0;
         },
         {},
         {"kept" + x, "защищен от записи"}},
        {"a pipe", "pipe" + x, [x] { return MakePipe("pipe" + x), true; }, {}, {"pipe" + x, "канал"}},
        {"a link to a pipe",
         "to-pipe" + x,
         [x] {
             MakePipe("other/pipe");
             fs::create_symlink("other/pipe", "to-pipe" + x);
             return true;
         },
         "other/pipe",
         {"to-pipe" + x, "канал"}},
        {"a socket",
         "socket" + x,
         [x] { return MakeSocket("socket" + x), true; },
         {},
         {"socket" + x, "сокет"}},
        {"a link to a device node",
         "device" + x,
         [x] {
             fs::create_symlink("other/null", "device" + x);
             return MakeDevice("other/null");
         },
         "other/null",
         {"device" + x, "устройство"}},
        {"a full disk",
         "full" + x,
         [x] { return WriteFile("full" + x, "the earlier document"), true; },
         {},
         {"full" + x, "на диске нет места"}},
        {"a directory's name ending in /", "other/", {}, {}, {"other/", "это каталог, а не файл"}},
        {"the current directory", ".", {}, {}, {"это каталог, а не файл"}},
        {"the directory above", "other/sub/..", {}, "other", {"other/sub/..", "это каталог, а не файл"}},
        {"a directory of the writer's extension",
         "folder" + x,
         [x] { return fs::create_directory("folder" + x), true; },
         {},
         {"folder" + x, "это каталог, а не файл"}},
        {"a name longer than the system allows",
         std::string(256 - x.size(), 'n') + x,
         {},
         {},
         {"имя файла слишком длинное"}},
    };
    for (std::string_view job : kJobFiles) {
        const std::string name(job);
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        targets.push_back({"the job's " + name, name, {}, {}, {name}});
        targets.push_back({"the job's " + name + " in capitals", upper, {}, name, {upper}});
        targets.push_back({"the job's " + name + " through ./", "./" + name, {}, name, {name}});
        targets.push_back(
            {"the job's " + name + " through another folder", "other/sub/../../" + name, {}, name, {name}});
        targets.push_back(
            {"the job's " + name + " through a folder link", "alias/" + name, {}, name, {name}});
        targets.push_back({"a link to the job's " + name,
                           "to-" + name + x,
                           [name, x] { return fs::create_symlink(name, "to-" + name + x), true; },
                           name,
                           {"to-" + name + x, name}});
    }
    // Kvdat.txt kept elsewhere, reached through its link: the file it leads to is the job's too.
    targets.push_back({"the file the job's link leads to",
                       "other/measurements" + x,
                       [x] {
                           fs::rename("Kvdat.txt", "other/measurements" + x);
                           fs::create_symlink("other/measurements" + x, "Kvdat.txt");
                           return true;
                       },
                       {},
                       {"measurements" + x, "Kvdat.txt"}});

    for (const Target& t : targets) {
        const std::string prefix = extension + ", " + t.what + ": ";
        if (t.prepare && !t.prepare()) {
            continue; // not here (a device node needs the superuser)
        }
        const fs::path watched = t.watched.empty() ? t.path : t.watched;
        const std::string before = StateOf(watched);
        const auto jobBefore = JobFiles();
        std::optional<std::string> refusal;
        try {
            std::optional<FullDiskUnder> full;
            if (t.what == "a full disk")
                full.emplace(t.path.filename().string());
            write(t.path);
        } catch (const UserError& error) {
            refusal = Message(error);
        }
        const std::string after = StateOf(watched);
        if (t.refusal.empty()) {
            if (refusal)
                faults.push_back(prefix + "refused: " + *refusal);
            else if (!IsDocument(after, extension))
                faults.push_back(prefix + "no document written");
            if (t.throughLink && !fs::is_symlink(t.path))
                faults.push_back(prefix + "the link was replaced");
        } else {
            if (!refusal) {
                faults.push_back(prefix + "written");
            } else {
                for (const std::string& word : t.refusal)
                    if (refusal->find(word) == std::string::npos)
                        faults.push_back(prefix + "the message does not say \"" + word + "\": " + *refusal);
                const unsigned char first = static_cast<unsigned char>((*refusal)[0]);
                if (first != 0xD0 && first != 0xD1) // a Cyrillic letter: the program's own words first
                    faults.push_back(prefix + "the message is not in the program's words: " + *refusal);
            }
            if (after != before)
                faults.push_back(prefix + "the target changed from " + before.substr(0, 40) + " to " +
                                 after.substr(0, 40));
        }
        if (JobFiles() != jobBefore)
            faults.push_back(prefix + "a job file changed");
        for (const char* directory : {".", "other"})
            for (const std::string& left : NewVersionsIn(directory))
                faults.push_back(prefix + "a new version left: " + left);
    }
    if (fs::is_symlink("Kvdat.txt")) { // the job as it was, for the next writer
        fs::remove("Kvdat.txt");
        fs::rename("other/measurements" + x, "Kvdat.txt");
    }

    if (readOnly) {
        // A directory of its own, away from the job: the child, an ordinary user, only looks at the job's
        // files (the documents must still be of them), and every file under the closed one's parent is
        // handed over to that user.
        ::chmod(".", 0755);
        std::string pattern = (fs::temp_directory_path() / "kvlin-closed-XXXXXX").string();
        const fs::path root = ::mkdtemp(pattern.data());
        const fs::path closed = root / "closed";
        fs::create_directory(closed);
        WriteFile(closed / ("old" + x), "the earlier document");
        const std::string shown = WithDirectoryClosed(root, closed, [&] {
            std::string outcome;
            for (const std::string& name : {"old" + x, "new" + x}) {
                try {
                    write(closed / name);
                    outcome += name + " written\n";
                } catch (const UserError& error) {
                    outcome += name + ": " + Message(error) + "\n";
                }
            }
            return outcome;
        });
        const std::string refused =
            "Ошибка ввода-вывода: в каталоге " + closed.string() + " нельзя создавать файлы";
        for (const std::string& name : {"old" + x, "new" + x})
            if (shown.find(name + ": " + refused) == std::string::npos)
                faults.push_back(extension + ", a directory that takes no new file, " + name + ": " + shown);
        if (ReadFile(closed / ("old" + x)) != "the earlier document" || fs::exists(closed / ("new" + x)) ||
            !NewVersionsIn(closed).empty())
            faults.push_back(extension + ", a directory that takes no new file: its files changed");
        fs::remove_all(root);
    }
    fs::remove_all("other");
    fs::remove("alias");
    return faults;
}

} // namespace kvlin::test
