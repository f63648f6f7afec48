#pragma once

#include "core/logging/app_log_notifier.h"
#include "core/platform/platform_module.h"

#include <QFileInfo>
#include <QStringList>
#include <link.h>

namespace qv::test {

// Points the client's platform modules at a folder (the build's, or one without them) for the life
// of the object.
class ModuleFolder {
public:
    explicit ModuleFolder(const QString& folder) { PlatformModule::setFolderForTesting(folder); }
    ~ModuleFolder() { PlatformModule::setFolderForTesting({}); }
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;
};

// How many libraries of this file name ("libquarvel_camera.so") the process has mapped now.
inline int loadedCount(const QString& fileName) {
    struct Search {
        QString name;
        int count = 0;
    } search{fileName};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).fileName() == s->name) {
                ++s->count;
            }
            return 0;
        },
        &search);
    return search.count;
}

// The log lines that say the module is not available.
inline int notAvailableLines(const QString& module) {
    int count = 0;
    for (const AppLogEntry& entry : AppLogNotifier::instance().entries()) {
        count += entry.message.startsWith(QStringLiteral("The module ") + module + QStringLiteral(" is not available"));
    }
    return count;
}

// The libraries of the client's modules and of the heavy engines behind them.
inline const QStringList kFirstUseLibraries{
    QStringLiteral("libquarvel_camera.so"), QStringLiteral("libquarvel_text_recognizer.so"),
    QStringLiteral("libvistrel_ocr.so"),    QStringLiteral("libvistrel_pdf.so"),
    QStringLiteral("libQt6Multimedia.so.6"), QStringLiteral("libtesseract.so.5"),
    QStringLiteral("libQt6Pdf.so.6")};

} // namespace qv::test
