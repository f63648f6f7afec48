#pragma once

#include <QCoroTask>
#include <QSize>

class QWidget;

namespace qv {

inline constexpr QSize kInitialWindowSize{1280, 720};
inline constexpr QSize kMaximumWindowSize{1920, 1080};

// Start-up's window step. Returns as soon as the window's first showing is scheduled: then the
// window leaves full-screen, maximised or minimised states, takes 1280 x 720, is centred on the
// screen under the pointer, may not grow past 1920 x 1080, and is shown and focused.
QCoro::Task<> initWindowManager(QWidget* window);

} // namespace qv
