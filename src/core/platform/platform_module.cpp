/*
 * Finds one exported function in a library of the module folder at the first request and keeps the
 * answer, found or not, for later ones. The folder is read only at that first request, so a test
 * has to set it before.
 */
#include "core/platform/platform_module.h"

#include "core/logging/app_logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace qv {

namespace {

QString& folderForTesting() {
    static QString folder;
    return folder;
}

} // namespace

PlatformModule::PlatformModule(QString name, const char* entry)
    : name_(std::move(name))
    , entry_(entry) {}

QString PlatformModule::folder() {
    const QString& testing = folderForTesting();
    return testing.isEmpty() ? QCoreApplication::applicationDirPath() : testing;
}

void PlatformModule::setFolderForTesting(const QString& folder) {
    folderForTesting() = folder;
}

QFunctionPointer PlatformModule::entry() {
    if (tried_) {
        return function_;
    }
    // Set before the load so that a failure is remembered too: later calls answer nullptr without
    // a new attempt or warning.
    tried_ = true;
    // Never unloaded: what the module made lives until the process ends.
    QLibrary library(QDir(folder()).filePath(name_));
    function_ = library.load() ? library.resolve(entry_) : nullptr;
    if (!function_) {
        AppLogger::warning(QStringLiteral("Platform"),
                           QStringLiteral("The module %1 is not available: %2").arg(name_, library.errorString()));
    }
    return function_;
}

} // namespace qv
