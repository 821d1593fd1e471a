#pragma once
// What the process uses now, for long runs that must stay flat (the soak).
//   residentBytes  pages of the process in memory (/proc/self/statm)
//   heapBytes      bytes handed out by the allocator and not yet freed:
//                  ASan's own count under AddressSanitizer (its quarantine
//                  swells the resident size without being a leak), glibc's
//                  mallinfo2 otherwise
// Either is -1 where it cannot be read.
#include <cstdint>

namespace engine {

struct MemoryUse {
    int64_t residentBytes = -1;
    int64_t heapBytes = -1;
};

class ResourceMeter {
public:
    static MemoryUse Now();
};

}  // namespace engine
