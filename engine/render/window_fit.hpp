#pragma once
// The size a window is opened at: the size asked for when it fits the
// display's usable area (the desktop less its panels), else the largest size
// of the same shape that does, so that all of the picture is on the screen.

namespace engine {

struct WindowSize {
    int width = 0, height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// `usable` of 0 or less in either direction (unknown): `wanted` as it is. The
// result is never larger than `wanted` and at least 1x1.
WindowSize FitWindowSize(WindowSize wanted, WindowSize usable);

}  // namespace engine
