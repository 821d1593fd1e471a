#include "engine/core/assert.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"

namespace engine::detail {

void AssertFailed(const char* cond, const char* file, int line) {
    // Straight to stderr, unbuffered: the log's listeners may be what is broken.
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, cond);
    std::fflush(stderr);
    std::abort();
}

bool AssertFallback(bool& logged, const char* cond, const char* file, int line) {
    if (logged) return false;
    logged = true;
    Log::Error(std::string(file) + ":" + std::to_string(line) + ": assertion failed: " + cond);
    return false;
}

}  // namespace engine::detail
