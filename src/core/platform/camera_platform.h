#pragma once

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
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

struct CameraDescription {
    QString id;
    QString name;
    friend bool operator==(const CameraDescription&, const CameraDescription&) = default;
};

// One opened camera. Preview frames arrive as frameReady while it is open; it is released when
// the object goes.
class CameraSession : public QObject {
    Q_OBJECT
public:
    ~CameraSession() override = default;

    // Takes a picture into a new file of ours in the temporary folder and answers its path. Throws
    // CameraError.
    virtual QCoro::Task<QString> capture() = 0;

signals:
    void frameReady(const QImage& frame);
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

// The cameras the multimedia framework sees (video4linux through GStreamer on Linux).
class SystemCameraPlatform : public CameraPlatform {
public:
    QCoro::Task<QList<CameraDescription>> availableCameras() override;
    QCoro::Task<std::unique_ptr<CameraSession>> open(CameraDescription camera) override;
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

private:
    struct Shared;
    class Session;
    std::shared_ptr<Shared> shared_;
};

} // namespace qv
