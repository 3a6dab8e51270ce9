#include "app/paint/offscreen_gui.h"

namespace kvlin {

std::unique_ptr<QGuiApplication> StartOffscreenGui() {
    if (QCoreApplication::instance())
        return nullptr;
    // Qt keeps these for the application's life.
    static int argc = 3;
    static char name[] = "kvlin-run", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace kvlin
