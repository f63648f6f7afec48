/*
 * Measures start-up from inside the process by reading /proc and printing to stdout. The probe is
 * armed by an environment variable and waits for the splash's first-frame signal; the helpers then
 * collect age, memory and library count. Each helper returns a marker value when its file cannot
 * be opened, so a measurement that fails does not stop the client.
 */
#include "startup_probe.h"

#include "features/splash/splash_screen.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace qv {

namespace {

// Seconds the process has lived, from /proc (start time in clock ticks since boot).
double processAgeSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) {
        // The caller multiplies by 1000, so an unreadable file shows up as -1000 ms.
        return -1;
    }
    const QByteArray line = stat.readAll();
    // Fields after the command name, which ends at the last ')'; starttime is field 22.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // The split starts at field 3, the process state, so field 22 sits at index 19 and at least 20
    // entries are needed.
    if (fields.size() < 20) {
        return -1;
    }
    // With 100 ticks per second, a start time of 12345 is 123.45 s after boot; at an uptime of
    // 125.00 s the process is 1.55 s old.
    const double started = fields.at(19).toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double up = uptime.readAll().split(' ').value(0).toDouble();
    return up - started;
}

// A line of /proc/self/status ("VmRSS", "VmHWM"), without its name.
QByteArray memoryStatus(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return "?";
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon makes the whole name match, not just a prefix. "VmRSS:   51200 kB" yields
        // "51200 kB".
        if (line.startsWith(name + ':')) {
            return line.mid(name.size() + 1).trimmed();
        }
    }
    return "?";
}

// The shared libraries mapped now: distinct files in /proc/self/maps.
qsizetype mappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return -1;
    }
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        // The columns before the path hold no slash, so the first one starts the path. A library
        // has a line for each mapped segment, and the set reduces these to one entry.
        if (slash >= 0 && line.indexOf(".so", slash) >= 0) {
            files.insert(line.mid(slash));
        }
    }
    return files.size();
}

} // namespace

void installStartupProbe(SplashScreen* screen) {
    const QByteArray mode = qgetenv("QV_STARTUP_PROBE");
    if (mode.isEmpty() || !screen) {
        return;
    }
    // With the screen as context object, the connection ends when the splash is destroyed.
    QObject::connect(screen, &SplashScreen::firstFramePainted, screen, [mode] {
        std::printf("startup-probe: first splash frame %.0f ms after process start (wall clock %lld ms), "
                    "VmRSS %s, %lld libraries\n",
                    processAgeSeconds() * 1000.0, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                    memoryStatus("VmRSS").constData(), static_cast<long long>(mappedLibraries()));
        // Stdout is block-buffered when it goes to a pipe or file, so the line is pushed out at
        // once.
        std::fflush(stdout);
        if (mode == "exit") {
            // The zero timer lets the signal's caller return to the event loop before the peak
            // memory is read and the client quits.
            QTimer::singleShot(0, qApp, [] {
                std::printf("startup-probe: VmHWM %s at exit\n", memoryStatus("VmHWM").constData());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
    });
}

} // namespace qv
