// The camera module: the client's cameras through the multimedia framework (video4linux through
// GStreamer on Linux), loaded the first time a page asks for a camera.
#include "core/platform/camera_driver.h"
#include "core/platform/wake_gate.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QUuid>
#include <QVideoFrame>
#include <QVideoSink>

namespace qv {

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kCaptureTimeoutMs = 30000;

// Picks the format with the most pixels and, among equals, the highest frame rate: 1920 x 1080 at
// 30 beats 1280 x 720 at 60, and loses to 1920 x 1080 at 60. A device that lists no formats gives
// a null format, which the session checks for.
QCameraFormat largestFormat(const QCameraDevice& device) {
    QCameraFormat best;
    qint64 bestArea = -1;
    for (const QCameraFormat& format : device.videoFormats()) {
        const qint64 area = qint64(format.resolution().width()) * format.resolution().height();
        if (area > bestArea || (area == bestArea && format.maxFrameRate() > best.maxFrameRate())) {
            best = format;
            bestArea = area;
        }
    }
    return best;
}

// Returns an invalid size when the device lists no photo sizes. A default QSize is -1 x -1, so the
// area to beat starts at 1, which any size of more than one pixel does.
QSize largestPhoto(const QCameraDevice& device) {
    QSize best;
    for (const QSize& size : device.photoResolutions()) {
        if (qint64(size.width()) * size.height() > qint64(best.width()) * best.height()) {
            best = size;
        }
    }
    return best;
}

// The frame as B, G, R, A bytes: copied straight from the camera's buffer when it gives that format,
// else converted.
CameraFrame streamedFrame(QVideoFrame frame) {
    const auto format = frame.pixelFormat();
    if ((format == QVideoFrameFormat::Format_BGRA8888 || format == QVideoFrameFormat::Format_BGRX8888)
        && frame.map(QVideoFrame::ReadOnly)) {
        CameraFrame out;
        out.size = frame.size();
        // Rows may be padded, so the copy spans stride * height bytes and the stride goes along
        // with it: a frame 640 wide with a stride of 2624 has 2560 bytes of pixels and 64 of
        // padding in a row. QByteArray makes its own copy here, which is why the frame can be
        // unmapped afterwards.
        const int stride = frame.bytesPerLine(0);
        out.planes.append({QByteArray(reinterpret_cast<const char*>(frame.bits(0)),
                                      qsizetype(stride) * frame.height()),
                           stride});
        frame.unmap();
        return out;
    }
    // Also reached when a BGRA frame could not be mapped.
    return CameraFrame::fromImage(frame.toImage());
}

CameraFacing facingOf(const QCameraDevice& device) {
    // A camera that does not say is a PC's webcam, which looks at the user.
    return device.position() == QCameraDevice::BackFace ? CameraFacing::Back : CameraFacing::Front;
}

// One wait of a session at a time (start or capture), ended by its signal, an error or its time-out.
// The connections that end it die with it.
class CameraWait : public QObject {
public:
    CameraWait(int timeoutMs, const QString& timeoutText) {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this, timeoutText] { fail(timeoutText); });
        timer_.start(timeoutMs);
    }
    void succeed(const QString& file = {}) {
        // The first ending wins: once the gate is open, a late signal or the time-out changes
        // nothing. The result is stored before the gate opens, because the waiting coroutine reads
        // it as soon as it resumes.
        if (!gate->isOpen()) {
            this->file = file;
            gate->open();
        }
    }
    void fail(const QString& text) {
        if (!gate->isOpen()) {
            // finishWait() takes an empty error for success, so a failure without a text must be
            // given one.
            error = text.isEmpty() ? QStringLiteral("Unknown camera error") : text;
            gate->open();
        }
    }

    std::shared_ptr<WakeGate> gate = WakeGate::make();
    QString error;
    QString file;
    // Set when the session is destroyed during the wait; finishWait() must then leave the
    // session's members alone.
    bool released = false;

private:
    QTimer timer_;
};

class MultimediaCameraSession : public QObject, public CameraDriverSession {
public:
    // Asks for the largest video format and photo size the device lists and keeps the framework's
    // defaults where it lists none. The frame handler holds the receiver as a plain pointer, so
    // the receiver must outlive the session.
    MultimediaCameraSession(const QCameraDevice& device, CameraFrameReceiver* receiver)
        : camera_(device) {
        const QCameraFormat format = largestFormat(device);
        if (!format.isNull()) {
            camera_.setCameraFormat(format);
        }
        if (const QSize photo = largestPhoto(device); photo.isValid()) {
            capture_.setResolution(photo);
        }
        session_.setCamera(&camera_);
        session_.setImageCapture(&capture_);
        session_.setVideoSink(&sink_);
        connect(&sink_, &QVideoSink::videoFrameChanged, this, [receiver](const QVideoFrame& frame) {
            if (receiver->wantsStream()) {
                if (CameraFrame streamed = streamedFrame(frame); !streamed.planes.isEmpty()) {
                    receiver->streamed(streamed);
                }
            }
            // No preview shown: the frame is not converted.
            if (receiver->wantsPreview()) {
                const QImage image = frame.toImage();
                if (!image.isNull()) {
                    receiver->preview(image);
                }
            }
        });
    }
    // A wait still open hears that the camera went.
    ~MultimediaCameraSession() override {
        if (waiting_) {
            // Set before the gate opens, so that finishWait() finds it whenever it resumes. The
            // wait itself outlives the session through the reference finishWait() holds.
            waiting_->released = true;
            waiting_->error = QStringLiteral("The camera was released");
            waiting_->gate->open();
        }
    }

    QCoro::Task<> start() {
        CameraWait* wait = beginWait(kStartTimeoutMs, QStringLiteral("The camera did not start"));
        // Connected before the camera starts, so a signal sent during the start is not missed. The
        // wait is the context object, so these connections go with it and do not pile up over
        // several waits.
        connect(&camera_, &QCamera::activeChanged, wait, [wait](bool active) {
            if (active) {
                wait->succeed();
            }
        });
        connect(&camera_, &QCamera::errorOccurred, wait,
                [wait](QCamera::Error, const QString& text) { wait->fail(text); });
        camera_.start();
        // The state is read as well, since a camera that is already active sends no change. If a
        // signal has ended the wait by now, this has no effect.
        if (camera_.isActive()) {
            wait->succeed();
        } else if (camera_.error() != QCamera::NoError) {
            wait->fail(camera_.errorString());
        }
        co_await finishWait();
    }

    QCoro::Task<QString> capture() override {
        // The session holds one wait, so a picture is refused until finishWait() has cleared the
        // one before; a start still under way counts too.
        if (waiting_) {
            throw CameraError(QStringLiteral("A picture is being taken"));
        }
        if (!capture_.isReadyForCapture()) {
            throw CameraError(QStringLiteral("The camera is not ready"));
        }
        const QString path = QDir::temp().filePath(
            QStringLiteral("quarvel_photo_%1.jpg").arg(QUuid::createUuid().toString(QUuid::Id128)));
        CameraWait* wait = beginWait(kCaptureTimeoutMs, QStringLiteral("The camera took no picture"));
        // The handlers below need this id to ignore signals about another picture, so they can be
        // connected only after the call. A negative id means the request was refused, and the wait
        // ends at once instead of running into its time-out.
        const int id = capture_.captureToFile(path);
        if (id < 0) {
            wait->fail(capture_.errorString());
        }
        connect(&capture_, &QImageCapture::imageSaved, wait, [wait, id](int savedId, const QString& file) {
            if (savedId == id) {
                wait->succeed(file);
            }
        });
        connect(&capture_, &QImageCapture::errorOccurred, wait,
                [wait, id](int failedId, QImageCapture::Error, const QString& text) {
                    // An id of -1 belongs to no particular request, so it ends this wait as well.
                    if (failedId == id || failedId == -1) {
                        wait->fail(text);
                    }
                });
        const QString file = co_await finishWait();
        // Falls back to the requested path when the signal names no file.
        co_return file.isEmpty() ? path : file;
    }

private:
    CameraWait* beginWait(int timeoutMs, const QString& timeoutText) {
        waiting_ = std::make_shared<CameraWait>(timeoutMs, timeoutText);
        return waiting_.get();
    }
    // Answers the wait's file or throws its error. A released session is not touched again.
    QCoro::Task<QString> finishWait() {
        // A reference of its own keeps the wait alive if the session is destroyed while this
        // coroutine is suspended. After resuming, `released` is tested before any member of the
        // session is used.
        const std::shared_ptr<CameraWait> wait = waiting_;
        co_await wait->gate->wait();
        if (wait->released) {
            throw CameraError(wait->error);
        }
        // Cleared before the error is thrown, so a failed picture does not block the next one.
        waiting_.reset();
        if (!wait->error.isEmpty()) {
            throw CameraError(wait->error);
        }
        co_return QString(wait->file);
    }

    // Declared before session_ and therefore destroyed after it: the capture session refers to the
    // camera, the image capture and the sink.
    QCamera camera_;
    QImageCapture capture_;
    QVideoSink sink_;
    QMediaCaptureSession session_;
    std::shared_ptr<CameraWait> waiting_;
};


class MultimediaCameraDriver : public CameraDriver {
public:
    QList<CameraDescription> cameras() override {
        QList<CameraDescription> cameras;
        for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
            // Qt 6.4 does not tell the sensor's orientation.
            cameras.append({QString::fromUtf8(device.id()), device.description(), facingOf(device), 0});
        }
        return cameras;
    }

    // Looks the device up again by its id, as it may have been unplugged since cameras() listed
    // it. The session is handed out only once the camera has started; if start() throws, the
    // unique_ptr destroys it and the error reaches the caller.
    QCoro::Task<std::unique_ptr<CameraDriverSession>> open(CameraDescription camera,
                                                           CameraFrameReceiver* receiver) override {
        for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
            if (QString::fromUtf8(device.id()) == camera.id) {
                auto session = std::make_unique<MultimediaCameraSession>(device, receiver);
                auto starting = session->start();
                co_await std::move(starting);
                co_return session;
            }
        }
        throw CameraError(QStringLiteral("The camera \"%1\" is not connected").arg(camera.name));
    }
};

} // namespace

} // namespace qv

// C linkage keeps the symbol's name unmangled, so it can be found by name. Each call makes a new
// driver and nothing here keeps or deletes it.
extern "C" Q_DECL_EXPORT qv::CameraDriver* quarvelCameraDriver() {
    return new qv::MultimediaCameraDriver;
}
