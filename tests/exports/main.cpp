// The document tests paint with Qt, which needs an application for its fonts: the offscreen one that
// kvlin-run starts, for the whole run.
#include "paint/offscreen_gui.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::unique_ptr<QGuiApplication> gui = kvlin::StartOffscreenGui();
    return RUN_ALL_TESTS();
}
