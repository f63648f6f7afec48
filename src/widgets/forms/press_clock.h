#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

namespace qv {

// When the press being handled was made, in milliseconds of the monotonic clock. A window system
// stamps its input with that clock (32 bits wide), so a press that waited in the queue while the
// window was busy keeps the moment it was made. Each press is judged on its own stamp: one that is
// no later than now and no earlier than the last moment the loop waited for input (a press made
// before that would have been handed over then) is used; any other press (a test's own count, a
// platform with a base of its own, a lagging stamp) counts as made when it is handled.
//
// Presses of one button made as a double click is, near each other and stamped within the
// double-click interval, are one gesture, however late the window hands them over: the stamps'
// differences hold whatever their base. The later presses of a gesture whose first press closed
// its window (a dialog's button) are swallowed, so they never reach what lies under it.
class PressClock {
public:
    PressClock() = delete;

    // Watches the application's input from now on; calling it again changes nothing.
    static void install();
    static qint64 now();
    // The press whose event is being handled now, else now().
    static qint64 currentPressTime();
    // The gesture of the mouse or touch press being handled now; none for other input.
    static std::optional<quint64> currentGesture();
    // Tests set the clock (nullptr: the real one again); what was learnt of earlier presses is forgotten.
    static void setNowForTesting(std::function<qint64()> now);

    // The longest a press may wait for the window to take it and still count from its stamp.
    static constexpr qint64 kLongestWait = 5000;
};

} // namespace qv
