#include "engine/render/window_fit.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {

WindowSize FitWindowSize(WindowSize wanted, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
    if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
    // The tighter side takes the usable length; the other follows the shape,
    // rounded down so that it fits too (in 64 bits: 8192 × 8192 overflows nothing).
    const int64_t ww = wanted.width, wh = wanted.height, uw = usable.width, uh = usable.height;
    WindowSize out;
    if (ww * uh > wh * uw) {
        out.width = usable.width;
        out.height = static_cast<int>(wh * uw / ww);
    } else {
        out.height = usable.height;
        out.width = static_cast<int>(ww * uh / wh);
    }
    out.width = std::max(1, out.width);
    out.height = std::max(1, out.height);
    return out;
}

}  // namespace engine
