/*
 * Takes and probes the exclusive lock of a box through flock. Both entry points open the lock file
 * and call tryLock(), which never waits; acquire() keeps the descriptor in the returned BoxLock,
 * and closing it gives the lock up.
 */
#include "core/storage/box_lock.h"

#include "core/storage/box_error.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>

namespace qv {

namespace {

bool tryLock(int fd) {
    // A signal can interrupt the call, so EINTR tries again.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return false;
        }
        if (errno != EINTR) {
            throw BoxIoError(std::string("Cannot lock a box: ") + std::strerror(errno));
        }
    }
    return true;
}

} // namespace

BoxLock BoxLock::acquire(const QString& lockPath) {
    const QByteArray path = QFile::encodeName(lockPath);
    UniqueFd fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        throw BoxIoError("Cannot open the box lock file " + lockPath.toStdString() + ": " +
                         std::strerror(errno));
    }
    if (!tryLock(fd.get())) {
        throw BoxLockedError("Quarvel is already running: the box lock " + lockPath.toStdString() +
                             " is held by another process.");
    }
    return BoxLock(std::move(fd));
}

bool BoxLock::isHeld(const QString& lockPath) {
    const QByteArray path = QFile::encodeName(lockPath);
    UniqueFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    // If the lock was free, this probe holds it briefly until fd closes, so a simultaneous
    // acquire() can fail.
    return fd.valid() && !tryLock(fd.get());
}

} // namespace qv
