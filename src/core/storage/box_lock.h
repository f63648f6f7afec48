#pragma once

#include "core/storage/unique_fd.h"

#include <QString>

namespace qv {

// An exclusive flock on a box's ".lock" file, held for as long as the box is open. The kernel drops
// it when the holder dies, so a lock file left by a killed run is simply taken over; a lock held by
// a live process is never taken or deleted.
class BoxLock {
public:
    BoxLock() = default;
    // Throws BoxLockedError when a live process holds the lock, BoxIoError when the file cannot be made.
    static BoxLock acquire(const QString& lockPath);
    // True when the file exists and a live process holds its lock.
    static bool isHeld(const QString& lockPath);

    bool held() const { return fd_.valid(); }
    // The lock file stays: an unheld lock file is reused, and unlinking it could race another opener.
    void release() { fd_.reset(); }

private:
    explicit BoxLock(UniqueFd fd)
        : fd_(std::move(fd)) {}
    UniqueFd fd_;
};

} // namespace qv
