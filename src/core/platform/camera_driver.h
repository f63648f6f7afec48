#pragma once

#include "core/platform/camera_platform.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace qv {

// The camera module's side of the camera seam. The module links nothing of qv_core, so everything
// here is header-only: abstract classes and the plain types of camera_platform.h.

// Where an open driver session hands its frames; the client's session object.
class CameraFrameReceiver {
public:
    // Frames nobody takes are dropped before they are converted.
    virtual bool wantsStream() const = 0;
    virtual bool wantsPreview() const = 0;
    virtual void streamed(const CameraFrame& frame) = 0;
    virtual void preview(const QImage& frame) = 0;

protected:
    ~CameraFrameReceiver() = default;
};

// One camera opened by the module; released when the object goes.
class CameraDriverSession {
public:
    virtual ~CameraDriverSession() = default;
    // As CameraSession::capture.
    virtual QCoro::Task<QString> capture() = 0;
};

class CameraDriver {
public:
    virtual ~CameraDriver() = default;
    virtual QList<CameraDescription> cameras() = 0;
    // Answers once the camera runs; frames go to `receiver`, which outlives the session. Throws
    // CameraError.
    virtual QCoro::Task<std::unique_ptr<CameraDriverSession>> open(CameraDescription camera,
                                                                   CameraFrameReceiver* receiver) = 0;
};

// The module's exported function: a new driver, owned by the caller.
using CameraDriverFactory = CameraDriver* (*)();
inline constexpr char kCameraModule[] = "quarvel_camera";
inline constexpr char kCameraDriverFactory[] = "quarvelCameraDriver";

} // namespace qv
