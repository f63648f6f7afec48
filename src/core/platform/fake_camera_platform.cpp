/*
 * Plays a camera platform in memory: it lists cameras, opens sessions and pushes frames into them,
 * with errors and held opens on request. Each session registers itself in a state block that the
 * fake and its sessions own jointly, and frames go to the sessions registered there. The fake's
 * destructor marks that block gone before it wakes the held opens, so what outlives the fake knows
 * not to read its fields.
 */
#include "core/platform/camera_platform.h"

#include "core/platform/wake_gate.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <vector>

namespace qv {

// What the fake and its sessions share, so a session or a held open may outlive the fake.
struct FakeCameraPlatform::Shared {
    std::vector<std::shared_ptr<WakeGate>> held;
    // Not owned: a session adds itself when constructed and removes itself when destroyed.
    std::vector<Session*> sessions;
    int dropped = 0;
    bool gone = false;
};

class FakeCameraPlatform::Session : public CameraSession {
public:
    Session(std::shared_ptr<Shared> shared, FakeCameraPlatform* owner)
        : shared_(std::move(shared))
        , owner_(owner) {
        shared_->sessions.push_back(this);
    }
    ~Session() override { std::erase(shared_->sessions, this); }

    QCoro::Task<QString> capture() override {
        // Must come first: owner_ dangles once the fake is gone, and every later step reads it.
        if (shared_->gone) {
            throw CameraError(QStringLiteral("The camera was released"));
        }
        if (!owner_->captureError.isEmpty()) {
            throw CameraError(owner_->captureError);
        }
        const QString path = QDir::temp().filePath(
            QStringLiteral("quarvel_photo_%1.jpg").arg(QUuid::createUuid().toString(QUuid::Id128)));
        QFile file(path);
        // A short write counts as a failure too.
        if (!file.open(QIODevice::WriteOnly) || file.write(owner_->captureBytes) != owner_->captureBytes.size()) {
            throw CameraError(file.errorString());
        }
        owner_->capturedFiles << path;
        co_return path;
    }

    void deliver(const QImage& frame) { emit frameReady(frame); }
    void stream(const CameraFrame& frame) {
        if (frameStreamEnabled()) {
            emit frameStreamed(frame);
        } else {
            // Counted per session: one frame sent to two sessions with streaming off adds 2.
            ++shared_->dropped;
        }
    }

private:
    std::shared_ptr<Shared> shared_;
    FakeCameraPlatform* owner_;
};

FakeCameraPlatform::FakeCameraPlatform()
    : shared_(std::make_shared<Shared>()) {}

FakeCameraPlatform::~FakeCameraPlatform() {
    shared_->gone = true;
    releaseHeldOpens();
}

CameraDescription FakeCameraPlatform::webcam() {
    return {QStringLiteral("/dev/video0"), QStringLiteral("USB webcam")};
}

QCoro::Task<QList<CameraDescription>> FakeCameraPlatform::availableCameras() {
    ++listCalls;
    if (!listError.isEmpty()) {
        throw CameraError(listError);
    }
    if (!listCrash.isEmpty()) {
        throw std::runtime_error(listCrash.toStdString());
    }
    // A copy: QCoro's promise moves from an lvalue that is co_returned.
    co_return QList<CameraDescription>(cameras);
}

QCoro::Task<std::unique_ptr<CameraSession>> FakeCameraPlatform::open(CameraDescription) {
    ++openCalls;
    // This copy lives in the coroutine frame. After the wait the fake may be gone, and shared_
    // with it, so the flag is read through the copy.
    const std::shared_ptr<Shared> shared = shared_;
    if (holdOpen) {
        const auto gate = WakeGate::make();
        shared->held.push_back(gate);
        co_await gate->wait();
        if (shared->gone) { // the fake went while the open was held: nothing of it is touched
            throw CameraError(QStringLiteral("The camera went away"));
        }
    }
    // Checked after the gate, so an error set while the open is held still makes it fail.
    if (!openError.isEmpty()) {
        throw CameraError(openError);
    }
    ++sessionsMade;
    co_return std::make_unique<Session>(shared, this);
}

void FakeCameraPlatform::releaseHeldOpens() {
    // The list is emptied first, so heldOpens() is 0 at once, although the waiters resume later
    // from the event loop.
    for (const auto& gate : std::exchange(shared_->held, {})) {
        gate->open();
    }
}

int FakeCameraPlatform::heldOpens() const {
    return int(shared_->held.size());
}

int FakeCameraPlatform::openSessions() const {
    return int(shared_->sessions.size());
}

void FakeCameraPlatform::emitFrame(const QImage& frame) {
    // Loops over a copy, since a receiver that opens a session would grow the original list
    // meanwhile; the new session gets the next frame.
    for (Session* session : std::vector<Session*>(shared_->sessions)) {
        session->deliver(frame);
    }
}

void FakeCameraPlatform::streamFrame(const CameraFrame& frame) {
    for (Session* session : std::vector<Session*>(shared_->sessions)) {
        session->stream(frame);
    }
}

int FakeCameraPlatform::droppedFrames() const {
    return shared_->dropped;
}

} // namespace qv
