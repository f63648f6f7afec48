/*
 * Connects the client's camera interface to a driver obtained from a separately loaded module.
 * SystemCameraPlatform creates the driver on demand and keeps it; opening a camera pairs a driver
 * session with a client session that receives its frames and re-emits them as signals.
 */
#include "core/platform/camera_platform.h"
#include "core/platform/instance_slot.h"

#include "core/platform/camera_driver.h"

#include <QMetaMethod>

namespace qv {

namespace {

// A camera session of the module, seen as the client's session: frames become its signals.
class ModuleCameraSession : public CameraSession, public CameraFrameReceiver {
public:
    // Must come before capture(), which uses driver_ unchecked.
    void attach(std::unique_ptr<CameraDriverSession> driver) { driver_ = std::move(driver); }

    QCoro::Task<QString> capture() override { return driver_->capture(); }

    bool wantsStream() const override { return frameStreamEnabled(); }
    bool wantsPreview() const override {
        // Asked per call, so preview frames are wanted only while something is connected to
        // frameReady.
        return isSignalConnected(QMetaMethod::fromSignal(&CameraSession::frameReady));
    }
    void streamed(const CameraFrame& frame) override { emit frameStreamed(frame); }
    void preview(const QImage& frame) override { emit frameReady(frame); }

private:
    // Destroyed before the CameraSession base, so the receiver's signals still exist while the
    // driver session closes.
    std::unique_ptr<CameraDriverSession> driver_;
};

} // namespace

CameraPlatform& CameraPlatform::instance() {
    auto& platform = instanceSlot<CameraPlatform>();
    if (!platform) {
        platform = std::make_shared<SystemCameraPlatform>();
    }
    return *platform;
}

void CameraPlatform::setInstanceForTesting(std::shared_ptr<CameraPlatform> platform) {
    instanceSlot<CameraPlatform>() = std::move(platform);
}

SystemCameraPlatform::SystemCameraPlatform()
    : module_(QString::fromLatin1(kCameraModule), kCameraDriverFactory) {}

// Defined here because deleting driver_ needs the complete CameraDriver, which the header only
// declares.
SystemCameraPlatform::~SystemCameraPlatform() = default;

CameraDriver* SystemCameraPlatform::driver() {
    // While there is no driver, each call asks the module again.
    if (!driver_) {
        if (const auto factory = reinterpret_cast<CameraDriverFactory>(module_.entry())) {
            driver_.reset(factory());
        }
    }
    return driver_.get();
}

QCoro::Task<QList<CameraDescription>> SystemCameraPlatform::availableCameras() {
    // Without the module the machine has no camera support: the answer of a machine without a camera.
    CameraDriver* cameras = driver();
    co_return cameras ? cameras->cameras() : QList<CameraDescription>{};
}

QCoro::Task<std::unique_ptr<CameraSession>> SystemCameraPlatform::open(CameraDescription camera) {
    CameraDriver* cameras = driver();
    if (!cameras) {
        throw CameraError(QStringLiteral("The camera \"%1\" is not connected").arg(camera.name));
    }
    // Made before opening because the driver needs the receiver's address. If opening throws,
    // attach is skipped and the session is freed.
    auto session = std::make_unique<ModuleCameraSession>();
    auto opening = cameras->open(std::move(camera), session.get());
    session->attach(co_await std::move(opening));
    co_return session;
}

} // namespace qv
