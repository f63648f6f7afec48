/*
 * Puts off the window's first showing to the event loop, then sets state, size and position before
 * making the window visible, so it appears in its final place.
 */
#include "widgets/window/window_manager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace qv {

namespace {

void centreOnScreenUnderPointer(QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // No screen contains the pointer, or there is none at all; without a screen the position is
    // left alone.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    QRect frame = window.frameGeometry();
    // On an available area of 1920 x 1040 at the origin, a 1280 x 720 frame gets its top left
    // corner at (320, 160).
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void showWhenReady(QWidget& window) {
    // Clears just these three flags and keeps the other state bits.
    window.setWindowState(window.windowState() &
                          ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    window.setMaximumSize(kMaximumWindowSize);
    window.resize(kInitialWindowSize);
    centreOnScreenUnderPointer(window);
    window.show();
    window.raise();
    window.activateWindow();
    window.setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

QCoro::Task<> initWindowManager(QWidget* window) {
    // The window is ready once the event loop runs; start-up goes on without waiting for it.
    QPointer<QWidget> target = window;
    // With the window as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [target] {
        if (target) {
            showWhenReady(*target);
        }
    });
    co_return;
}

} // namespace qv
