#include "core/platform/freed_memory.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <atomic>
#include <malloc.h>

namespace qv {
namespace {

std::atomic<bool>& trimAsked() {
    static std::atomic<bool> asked{false};
    return asked;
}

} // namespace

void boundAllocatorPools() {
    mallopt(M_ARENA_MAX, 1);
    // Blocks from 1 MiB on (a reply's body, its payload, a parser's buffers) are mapped on their own and
    // handed back when freed. Left to itself the allocator raises this bound to the size of the largest
    // block freed, and the next reply's blocks then come from the pool, where they stay once freed and
    // add to the peak of the read after.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

void returnFreedMemory() {
    malloc_trim(0);
}

void returnFreedMemorySoon() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || trimAsked().exchange(true)) {
        return;
    }
    // After this turn: the rows are freed by the destructors still on their way.
    QMetaObject::invokeMethod(
        app,
        [] {
            QThreadPool::globalInstance()->start([] {
                trimAsked().store(false);
                returnFreedMemory();
            });
        },
        Qt::QueuedConnection);
}

} // namespace qv
