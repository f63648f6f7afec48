#include "startup_probe.h"

#include "features/splash/splash_screen.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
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
        return -1;
    }
    const QByteArray line = stat.readAll();
    // Fields after the command name, which ends at the last ')'; starttime is field 22.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20) {
        return -1;
    }
    const double started = fields.at(19).toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double up = uptime.readAll().split(' ').value(0).toDouble();
    return up - started;
}

QByteArray residentMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return "?";
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed();
        }
    }
    return "?";
}

} // namespace

void installStartupProbe(SplashScreen* screen) {
    const QByteArray mode = qgetenv("QV_STARTUP_PROBE");
    if (mode.isEmpty() || !screen) {
        return;
    }
    QObject::connect(screen, &SplashScreen::firstFramePainted, screen, [mode] {
        std::printf("startup-probe: first splash frame %.0f ms after process start (wall clock %lld ms), "
                    "VmRSS %s\n",
                    processAgeSeconds() * 1000.0, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                    residentMemory().constData());
        std::fflush(stdout);
        if (mode == "exit") {
            QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
        }
    });
}

} // namespace qv
