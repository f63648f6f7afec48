#pragma once

#include <cstddef>

namespace qv {

// Asks that the whole pages inside [start, start + bytes) be backed by large pages where the system
// offers them (transparent huge pages), before they are first written. A reply's buffers of many
// megabytes then cost a few hundred page faults instead of thousands. Only for a block of its own
// (from 1 MiB on, see boundAllocatorPools); elsewhere, and where large pages are off, it does nothing.
void adviseLargePages(void* start, std::size_t bytes);

// Blocks from this size on are worth it.
inline constexpr std::size_t kLargePagesFrom = std::size_t(4) << 20;

} // namespace qv
