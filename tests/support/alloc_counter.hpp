#pragma once
// Counts every call of the global operator new in the program that includes
// this header. It replaces the global allocation functions, so include it in
// exactly one source file of a test or benchmark binary, and only there.
// Memory from C libraries (malloc in SDL, FreeType, HarfBuzz) is not counted.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport {

inline std::atomic<long long> g_allocations{0};

// Allocations since the process started.
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Allocations made while the scope is open.
class AllocationScope {
public:
    AllocationScope() : start_(Allocations()) {}
    long long count() const { return Allocations() - start_; }

private:
    long long start_;
};

inline void* CountedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
inline void* CountedAlignedAlloc(std::size_t n, std::align_val_t al) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(al);
    if (a < sizeof(void*)) a = sizeof(void*);
    void* p = nullptr;
    return posix_memalign(&p, a, n ? n : 1) == 0 ? p : nullptr;
}

}  // namespace testsupport

// Out of line: inlined, g++ sees malloc and free meet new and delete and
// warns of a mismatch that is not one.

[[gnu::noinline]] void* operator new(std::size_t n) {
    if (void* p = testsupport::CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
    if (void* p = testsupport::CountedAlloc(n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return testsupport::CountedAlloc(n);
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return testsupport::CountedAlloc(n);
}
[[gnu::noinline]] void* operator new(std::size_t n, std::align_val_t al) {
    if (void* p = testsupport::CountedAlignedAlloc(n, al)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n, std::align_val_t al) {
    if (void* p = testsupport::CountedAlignedAlloc(n, al)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
