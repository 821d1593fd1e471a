#pragma once
// Blends straight-alpha RGBA32 pixels (bytes R, G, B, A: the TextureCache's
// layout) onto a 32-bit RGB888 frame (words 0x00RRGGBB), with a colour and
// alpha modulation, giving exactly the bytes SDL 2's software blitters give
// for the same copy:
// - plain alpha blend (no modulation): c = d + ((s - d) * a >> 8), an opaque
//   source pixel replaces the target, a clear one leaves it;
// - modulated or additive: s' = s * mod / 255, a' = a * modA / 255,
//   s'' = s' * a' / 255, then d = s'' + (255 - a') * d / 255, or for additive
//   d = min(s'' + d, 255); every division truncates.
// The spans run four pixels at a time with SSE2 (eight with AVX2 where the
// CPU has it, chosen once at run time); Scalar() is the reference they match.
#include <cstdint>

namespace engine {

class PixelBlender {
public:
    struct Mod {
        uint8_t r = 255, g = 255, b = 255, a = 255;
        bool operator==(const Mod&) const = default;
    };
    enum class Mode : uint8_t { Alpha, Additive };

    // One row: `n` source pixels (4 bytes each) onto `n` target words.
    static void Span(uint32_t* dst, const uint8_t* src, int n, Mode mode, Mod mod);
    // The same with the portable code only (tests compare the two).
    static void SpanScalar(uint32_t* dst, const uint8_t* src, int n, Mode mode, Mod mod);
    // A rectangle of `w` x `h`; pitches in bytes.
    static void Rect(uint32_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, Mode mode, Mod mod);
    // Which vector code Span uses: "avx2", "sse2" or "scalar".
    static const char* Isa();
};

}  // namespace engine
