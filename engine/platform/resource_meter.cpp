/*
 * Takes a snapshot of the process's resident memory and allocated heap, each from its own source,
 * so one can fail without spoiling the other.
 */
#include "engine/platform/resource_meter.hpp"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define HEXPOP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXPOP_ASAN 1
#endif
#endif
#ifdef HEXPOP_ASAN
// The sanitizer runtime's count (g++ ships the function, not its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace engine {

MemoryUse ResourceMeter::Now() {
    MemoryUse m;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        long long size = 0, resident = 0;
        // The second field counts pages: 1000 pages of 4096 bytes give 4096000. If two numbers
        // cannot be read, the field stays -1.
        if (std::fscanf(f, "%lld %lld", &size, &resident) == 2) m.residentBytes = resident * sysconf(_SC_PAGESIZE);
        std::fclose(f);
    }
#ifdef HEXPOP_ASAN
    m.heapBytes = static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out large blocks that malloc maps separately; hblkhd adds them.
    m.heapBytes = static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
    return m;
}

}  // namespace engine
