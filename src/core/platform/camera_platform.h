#pragma once

#include "core/platform/platform_module.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>
#include <stdexcept>

namespace qv {

// What the camera layer raises: the reason as the user may read it ("device busy").
class CameraError : public std::runtime_error {
public:
    explicit CameraError(const QString& description)
        : std::runtime_error(description.toStdString())
        , description_(description) {}
    QString description() const { return description_; }

private:
    QString description_;
};

// Where a camera looks: away from the user or at the user.
enum class CameraFacing { Back, Front };

struct CameraDescription {
    QString id;
    QString name;
    CameraFacing facing = CameraFacing::Front;
    // Degrees the sensor is turned clockwise against the screen's natural upright; 0 where the
    // multimedia framework does not say.
    int sensorOrientation = 0;
    friend bool operator==(const CameraDescription&, const CameraDescription&) = default;
};

// One plane of a streamed frame: its bytes, shared and not copied when the frame is.
struct CameraFramePlane {
    QByteArray bytes;
    int bytesPerRow = 0;
};

// A streamed frame, always 8-bit B, G, R, A in memory (one plane).
struct CameraFrame {
    QSize size;
    QList<CameraFramePlane> planes;

    int width() const { return size.width(); }
    int height() const { return size.height(); }
    // The frame of an image, converted to B, G, R, A bytes. Inline: the camera module uses it too.
    static CameraFrame fromImage(const QImage& image) {
        // On a little-endian machine 32-bit ARGB lies in memory as B, G, R, A.
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        if (pixels.isNull()) {
            return {};
        }
        CameraFrame out;
        out.size = pixels.size();
        out.planes.append({QByteArray(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()),
                           int(pixels.bytesPerLine())});
        return out;
    }
};

// One opened camera. Preview frames arrive as frameReady while it is open; it is released when
// the object goes. With the stream on, every frame also arrives as frameStreamed, on the UI thread;
// with it off, frames are dropped before any of their bytes are read.
class CameraSession : public QObject {
    Q_OBJECT
public:
    ~CameraSession() override = default;

    void setFrameStreamEnabled(bool enabled) { streaming_ = enabled; }
    bool frameStreamEnabled() const { return streaming_; }

    // Takes a picture into a new file of ours in the temporary folder and answers its path. Throws
    // CameraError.
    virtual QCoro::Task<QString> capture() = 0;

signals:
    void frameReady(const QImage& frame);
    void frameStreamed(const qv::CameraFrame& frame);

private:
    bool streaming_ = false;
};

// The PC's cameras. Holds no widget: screens paint the frames themselves.
class CameraPlatform {
public:
    virtual ~CameraPlatform() = default;

    // An empty list is the normal answer of a machine without a camera. Throws CameraError.
    virtual QCoro::Task<QList<CameraDescription>> availableCameras() = 0;
    // Opens the camera at its largest resolution, without audio, and answers once it runs. Throws
    // CameraError.
    virtual QCoro::Task<std::unique_ptr<CameraSession>> open(CameraDescription camera) = 0;

    // The process-wide cameras: the system's unless a test installed others.
    static CameraPlatform& instance();
    // Tests replace it; nullptr restores the system's.
    static void setInstanceForTesting(std::shared_ptr<CameraPlatform> platform);
};

class CameraDriver;

// The cameras the multimedia framework sees (video4linux through GStreamer on Linux), through the
// camera module, which is loaded at the first call. Without the module there is no camera: an empty
// list.
class SystemCameraPlatform : public CameraPlatform {
public:
    SystemCameraPlatform();
    ~SystemCameraPlatform() override;
    QCoro::Task<QList<CameraDescription>> availableCameras() override;
    QCoro::Task<std::unique_ptr<CameraSession>> open(CameraDescription camera) override;

private:
    CameraDriver* driver();

    PlatformModule module_;
    std::unique_ptr<CameraDriver> driver_;
};

// Cameras that tests drive: none or some, a listing or open that fails, an open held until the test
// lets it go, a capture that fails or writes the given bytes to a new file.
class FakeCameraPlatform : public CameraPlatform {
public:
    FakeCameraPlatform();
    // Lets held opens go (they then fail), so no waiting task outlives the fake.
    ~FakeCameraPlatform() override;

    QCoro::Task<QList<CameraDescription>> availableCameras() override;
    QCoro::Task<std::unique_ptr<CameraSession>> open(CameraDescription camera) override;

    QList<CameraDescription> cameras;
    QString listError;    // not empty: listing fails with it
    QString listCrash;    // not empty: listing fails with an error that is not the camera's
    QString openError;    // not empty: open fails with it
    bool holdOpen = false; // open waits for releaseHeldOpens()
    QString captureError; // not empty: capture fails with it
    QByteArray captureBytes = QByteArrayLiteral("fake photo");

    int listCalls = 0;
    int openCalls = 0;
    int sessionsMade = 0;
    QStringList capturedFiles;

    static CameraDescription webcam();

    // Lets every held open finish (as configured at that moment).
    void releaseHeldOpens();
    int heldOpens() const;
    // Sessions open now (made and not yet released).
    int openSessions() const;
    // Sends the frame to every open session.
    void emitFrame(const QImage& frame);
    // Streams the frame to every open session that asked for frames; the others drop it.
    void streamFrame(const CameraFrame& frame);
    int droppedFrames() const;

private:
    struct Shared;
    class Session;
    std::shared_ptr<Shared> shared_;
};

} // namespace qv
