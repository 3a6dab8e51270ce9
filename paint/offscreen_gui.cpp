#include "paint/offscreen_gui.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kvlin {

namespace {

// Qt asks for the user's runtime directory as it starts, and where XDG_RUNTIME_DIR is not set (a script
// run by cron, over su, in a container) it says so on standard error and makes one of its own in /tmp
// that stays. Painting needs none: such a process gets a private directory for the application's life.
// The directory made, or nothing when the environment names one.
std::string MakeRuntimeDirectory() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given && *given)
        return {};
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/kvlin-run-XXXXXX";
    if (!::mkdtemp(pattern.data())) // mode 0700, as Qt wants it
        return {};
    ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    return pattern;
}

void RemoveWithApplication(QGuiApplication& app, const std::string& directory) {
    QObject::connect(&app, &QObject::destroyed, [path = std::filesystem::path(directory)] {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        ::unsetenv("XDG_RUNTIME_DIR");
    });
}

} // namespace

std::unique_ptr<QGuiApplication> StartOffscreenGui() {
    if (QCoreApplication::instance())
        return nullptr;
    // Qt keeps these for the application's life.
    static int argc = 3;
    static char name[] = "kvlin-run", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    const std::string runtime = MakeRuntimeDirectory();
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    if (!runtime.empty())
        RemoveWithApplication(*app, runtime);
    return app;
}

} // namespace kvlin
