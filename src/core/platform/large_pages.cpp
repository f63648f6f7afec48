/*
 * Gives the kernel a huge-page hint for a large block, and does nothing where MADV_HUGEPAGE is
 * undefined.
 */
#include "core/platform/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace qv {

void adviseLargePages(void* start, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    if (start == nullptr || bytes < kLargePagesFrom) {
        return;
    }
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // madvise needs an aligned start, and partial pages may hold other data: with 4096-byte pages,
    // start 5000 becomes 8192.
    const auto begin = (std::uintptr_t(start) + page - 1) / page * page;
    const auto end = (std::uintptr_t(start) + bytes) / page * page;
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin,
                MADV_HUGEPAGE); // advice only: a refusal changes nothing
    }
#else
    (void)start;
    (void)bytes;
#endif
}

} // namespace qv
