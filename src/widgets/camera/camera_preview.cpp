/*
 * Shows camera frames as they arrive: the session's frameReady signal reaches takeFrame(), which
 * keeps the newest frame and schedules the repaint that draws it.
 */
#include "widgets/camera/camera_preview.h"

#include "core/platform/camera_platform.h"

#include <QPainter>

namespace qv {

CameraPreview::CameraPreview(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cameraPreview"));
    // Qt no longer clears the background first, so paintEvent() has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Passing null only stops the updates; the last frame stays on screen.
void CameraPreview::setSession(CameraSession* session) {
    if (session_) {
        disconnect(session_, nullptr, this, nullptr);
    }
    session_ = session;
    if (session) {
        connect(session, &CameraSession::frameReady, this, &CameraPreview::takeFrame);
    }
}

void CameraPreview::takeFrame(const QImage& frame) {
    frame_ = frame;
    ++frames_;
    update();
}

void CameraPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull()) {
        return;
    }
    // A 640x480 frame in a 400x400 widget becomes 400x300, drawn 50 pixels down.
    const QSize fitted = frame_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
}

} // namespace qv
