#pragma once

#include "widgets/camera/native_camera_picker.h"

namespace qv {

// The PC camera's live preview under the caller's title, on black; answers one photo file (a
// temporary file of ours: whoever reads it deletes it) or nothing when left with the back button.
class WinCameraCapturePage : public NativeCameraPicker {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("WinCameraCapturePage");

    explicit WinCameraCapturePage(const QString& title, QWidget* parent = nullptr);

    QString title() const { return title_; }

    // Pushes the page on the navigator of the context and waits for its photo.
    static QCoro::Task<std::optional<QString>> open(QWidget* context, const QString& title);

private:
    QString title_;
};

} // namespace qv
