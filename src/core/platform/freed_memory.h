#pragma once

namespace qv {

// Handing freed memory back to the system. The C library gives every thread that allocates a pool of its
// own (up to eight per core) and keeps what is freed in the pool it came from; the free end of a pool
// other than the main one is seldom handed back (only past a threshold that large buffers raise to
// 64 MB) and never by a trim. A large reply read on a worker thread then stays resident, unused, after
// its list has gone, and more so with every pool a read lands in.

// One pool for every thread, so a trim reaches all freed memory, and large blocks mapped apart, so that
// they go back when freed. Call first in main, before any thread.
void boundAllocatorPools();
// Hands the freed pages back now, on this thread. It holds the allocator's lock while it runs (15 to 50 ms
// after a 20-MB read): call it on a worker, after a large read has freed what it read.
void returnFreedMemory();
// The same on a worker thread after this event-loop turn, for memory freed on the UI thread (a large
// list's rows when its list ends). Requests made before it runs are served by one trim.
void returnFreedMemorySoon();

} // namespace qv
