#pragma once

#include <QFunctionPointer>
#include <QString>

namespace qv {

// A library of ours that the client loads the first time it is needed, so that its heavy
// dependencies (the camera framework, the OCR engine) cost the start-up nothing. Modules sit in one
// folder: beside the executable.
class PlatformModule {
public:
    // `name` without the platform's prefix and suffix ("quarvel_camera"); `entry` is the exported
    // function.
    PlatformModule(QString name, const char* entry);

    // The entry, loaded at the first call; nullptr when the library is missing or does not load,
    // which is logged once.
    QFunctionPointer entry();

    static QString folder();
    // Tests point it at the built modules or at a folder without them; empty restores the default.
    static void setFolderForTesting(const QString& folder);

private:
    QString name_;
    const char* entry_;
    bool tried_ = false;
    QFunctionPointer function_ = nullptr;
};

} // namespace qv
