#pragma once
// Qt's fonts and painting for a program without a window (kvlin-run): an application on the offscreen
// platform, whatever the environment asks for, made only when a document is to be painted; with a
// runtime directory of its own while it runs when the user's environment names none.
#include <QGuiApplication>

#include <memory>

namespace kvlin {

// The application, or nothing when the process already has one.
std::unique_ptr<QGuiApplication> StartOffscreenGui();

} // namespace kvlin
