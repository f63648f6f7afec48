#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace qv {

class CameraSession;

// The live picture of an open camera: the latest frame, scaled to fit and centred on black.
class CameraPreview : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreview(QWidget* parent = nullptr);

    // Follows the session's frames until it goes or another is set.
    void setSession(CameraSession* session);
    const QImage& lastFrame() const { return frame_; }
    int framesShown() const { return frames_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeFrame(const QImage& frame);

    QPointer<CameraSession> session_;
    QImage frame_;
    int frames_ = 0;
};

} // namespace qv
