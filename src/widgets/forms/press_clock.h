#pragma once

#include <QtGlobal>
#include <functional>

namespace qv {

// When the press being handled was made, in milliseconds of the monotonic clock. A window system
// stamps its input with that clock (32 bits wide), so a press that waited in the queue while the
// window was busy keeps the moment it was made. Where the first press's stamp is not of this clock
// (a test's own count, a platform with a base of its own), every press counts as made when it is
// handled.
class PressClock {
public:
    PressClock() = delete;

    // Watches the application's input from now on; calling it again changes nothing.
    static void install();
    static qint64 now();
    // The press whose event is being handled now, else now().
    static qint64 currentPressTime();
    // Tests set the clock (nullptr: the real one again); the next press tells anew whose stamps come.
    static void setNowForTesting(std::function<qint64()> now);

    // The longest a press may wait for the window to take it and still count from its stamp.
    static constexpr qint64 kLongestWait = 5000;
};

} // namespace qv
