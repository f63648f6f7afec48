#include "support/temp_app_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace qv::test {

TempAppFolder::TempAppFolder() {
    const QString home = dir_.path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
    qputenv("XDG_STATE_HOME", (home + "/.local/state").toUtf8());
    QDir().mkpath(appDataPath());
}

// The variables are not put back: threads a test left running (a plug-in, the network) may read the
// environment at any time, and changing it under them is a data race. The next test sets its own.
TempAppFolder::~TempAppFolder() = default;

QString TempAppFolder::appDataPath() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

} // namespace qv::test
