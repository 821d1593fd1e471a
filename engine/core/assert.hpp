#pragma once
// HEXPOP_ASSERT(cond): an invariant of the program's own making (a field its
// own builder wires, a routine started in the state it requires). Data from
// outside never asserts: it is rejected with a message where it is read.
//
// With HEXPOP_ASSERTS (CMake option; the debug, asan, ci-release and ci-asan
// presets set it) a false condition prints "file:line: assertion failed:
// cond" to stderr and aborts. Without it (the release preset) the same line
// goes to the engine log as an error, once per call site and process, and the
// program goes on. `cond` is evaluated exactly once in either build.
//
// How to write it: the assertion states the invariant, and the code keeps a
// neutral guard beside it, which is what runs in a release build. The macro is
// an expression worth `cond`, so the guard can be the assertion itself:
//
//     if (!HEXPOP_ASSERT(level != nullptr)) return;   // release: skip the step
//
// or, where guards on the same fields already stand further down (the panels
// list what their template wires where they are shown), a statement before them:
//
//     HEXPOP_ASSERT(btn_ok);
//     ...
//     if (auto* b = btn_ok.Get()) b->onClick.AddListener(...);

namespace engine::detail {
// Prints the failure and aborts.
[[noreturn]] void AssertFailed(const char* cond, const char* file, int line);
// Logs the failure unless `logged` is set, then sets it; always false.
bool AssertFallback(bool& logged, const char* cond, const char* file, int line);
}  // namespace engine::detail

#if defined(HEXPOP_ASSERTS) && HEXPOP_ASSERTS
#define HEXPOP_ASSERT(cond) \
    (static_cast<bool>(cond) ? true : (::engine::detail::AssertFailed(#cond, __FILE__, __LINE__), false))
#else
// Each expansion has a lambda type of its own, so each site its own flag.
#define HEXPOP_ASSERT(cond)                                        \
    (static_cast<bool>(cond) ? true                                \
                             : ::engine::detail::AssertFallback(   \
                                   []() -> bool& {                 \
                                       static bool logged = false; \
                                       return logged;              \
                                   }(),                            \
                                   #cond, __FILE__, __LINE__))
#endif
