// virtual_display.h: a virtual X server of the test process's own, so that the
// host's tests open real windows without touching the user's desktop.
#pragma once

#include <string>

// Starts Xvfb on a display number it finds free (once per process; later calls
// report the first result), points DISPLAY at it and makes SDL use X11. The
// server is stopped when the process exits. False, with the reason, when no
// server could be started.
bool StartVirtualDisplay(std::string &reason);

// The virtual screen's size.
constexpr int kVirtualScreenWidth = 1024;
constexpr int kVirtualScreenHeight = 768;
