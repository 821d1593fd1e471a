/*
 * Blends rows of straight-alpha pixels onto frame words through one of several kernels that share
 * the same integer arithmetic. Rect feeds its rows to Span, which first picks the instruction set
 * and then chooses between the plain kernel, for unmodulated alpha blending, and the modulated
 * one, for tinted or additive copies. Each vector kernel handles whole groups of pixels and passes
 * the remainder to the next narrower kernel, ending in the scalar one. Because a single row can
 * pass through three kernels, a rounding change in one must be made in all of them, or seams
 * appear where they meet.
 */
#include "engine/render/pixel_blender.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Guards the intrinsics and all the vector kernels. Without it Span falls back to SpanScalar and
// Isa reports "scalar".
#define HEXPOP_BLEND_X86 1
#endif

namespace engine {

namespace {

// x / 255, truncated, for 0 <= x <= 65280.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// RGBA32 bytes to a 0x00RRGGBB word.
inline uint32_t RgbWord(const uint8_t* p) { return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]}; }

// The shift rounds towards minus infinity, so darkening and brightening round differently. With s
// = 200, d = 100, a = 128 the step is 12800 >> 8 = 50, giving 150; with s = 100, d = 101, a = 1 it
// is -1 >> 8 = -1, giving 100.
void PlainScalar(uint32_t* dst, const uint8_t* src, int n) {
    for (int i = 0; i < n; ++i, src += 4) {
        const int a = src[3];
        if (a == 0) continue;
        // Opaque needs its own case because the formula falls short: s = 255 over d = 0 at a = 255
        // would give 65025 >> 8 = 254.
        if (a == 255) {
            dst[i] = RgbWord(src);
            continue;
        }
        const uint32_t d = dst[i];
        const int s[3] = {src[2], src[1], src[0]};  // B, G, R: the word's byte order
        uint32_t out = 0;
        for (int c = 0; c < 3; ++c) {
            const int dc = static_cast<int>((d >> (8 * c)) & 255);
            out |= static_cast<uint32_t>(dc + (((s[c] - dc) * a) >> 8)) << (8 * c);
        }
        dst[i] = out;
    }
}

// Truncates after each division, so the order of the steps is part of the result. With s = 200, m
// = 128, source alpha 255 and mod.a = 128: sa = 128, the tinted colour is 100, and sc = 12800 /
// 255 = 50. Over d = 100, alpha mode adds 12700 / 255 = 49 for 99, and additive gives 150.
void ModulatedScalar(uint32_t* dst, const uint8_t* src, int n, bool additive, PixelBlender::Mod mod) {
    const uint32_t m[3] = {mod.b, mod.g, mod.r};
    for (int i = 0; i < n; ++i, src += 4) {
        const uint32_t sa = Div255(uint32_t{src[3]} * mod.a);
        const uint32_t s[3] = {src[2], src[1], src[0]};
        const uint32_t d = dst[i];
        uint32_t out = 0;
        for (int c = 0; c < 3; ++c) {
            const uint32_t sc = Div255(Div255(s[c] * m[c]) * sa);
            const uint32_t dc = (d >> (8 * c)) & 255;
            // Only the additive sum needs clamping. In alpha mode sc is at most sa and the
            // target's share at most 255 - sa, so the sum stays within 255 and cannot carry into
            // the next channel.
            const uint32_t v = additive ? std::min<uint32_t>(sc + dc, 255) : sc + Div255((255 - sa) * dc);
            out |= v << (8 * c);
        }
        dst[i] = out;
    }
}

#ifdef HEXPOP_BLEND_X86

// The vector kernels below come twice, for 128-bit (SSE2) and 256-bit
// (AVX2) registers; the arithmetic is the scalar one lane by lane. 16-bit
// lanes hold one channel each, in the target word's order B, G, R, A.

inline __m128i Div255x8(__m128i x) {
    // The largest input, 255 * 255 = 65025, grows to 65025 + 254 + 1 = 65280, which still fits an
    // unsigned 16-bit lane. The right shifts must be logical, since such values have the top bit
    // set.
    x = _mm_add_epi16(x, _mm_srli_epi16(x, 8));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), 8);
}
// RGBA32 bytes to words 0xAARRGGBB (alpha kept only when asked).
inline __m128i Swizzle4(__m128i s, bool keepAlpha) {
    // Loaded little-endian, the bytes R, G, B, A form the word 0xAABBGGRR: red moves up 16 bits,
    // blue moves down 16, and green is already in place.
    const __m128i low = _mm_set1_epi32(0xff), mid = _mm_set1_epi32(0xff00);
    __m128i w = _mm_or_si128(_mm_slli_epi32(_mm_and_si128(s, low), 16), _mm_and_si128(s, mid));
    w = _mm_or_si128(w, _mm_and_si128(_mm_srli_epi32(s, 16), low));
    return keepAlpha ? _mm_or_si128(w, _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)))) : w;
}
// Copies lane 3 of each of the two pixels over that pixel's four lanes. Alpha sits in lane 3 both
// before and after the swizzle, so either order may be passed.
inline __m128i Alpha8(__m128i rgba16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// d + ((s - d) * a >> 8) with an arithmetic shift, from two products that fit 16 bits.
inline __m128i PlainMix8(__m128i s, __m128i d, __m128i a) {
    // The difference s * a - d * a can reach 65025 either way, too wide for a signed lane, so the
    // high bytes are subtracted apart. When the low byte of q exceeds that of p the subtraction
    // borrows, and the compare supplies that as -1. For s = 100, d = 101, a = 1 the high bytes are
    // both 0, 101 > 100 gives -1, and the result is 100.
    const __m128i p = _mm_mullo_epi16(s, a), q = _mm_mullo_epi16(d, a), lo = _mm_set1_epi16(0xff);
    __m128i t = _mm_sub_epi16(_mm_srli_epi16(p, 8), _mm_srli_epi16(q, 8));
    t = _mm_add_epi16(t, _mm_cmpgt_epi16(_mm_and_si128(q, lo), _mm_and_si128(p, lo)));
    return _mm_add_epi16(d, t);
}

// Groups that are wholly clear or wholly opaque take shortcuts; a mixed group is blended in full,
// and then the two exact cases are put back pixel by pixel.
void PlainSse2(uint32_t* dst, const uint8_t* src, int n) {
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    const __m128i rgb = _mm_set1_epi32(0x00ffffff);
    int i = 0;
    for (; i + 4 <= n; i += 4, src += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a32, zero);
        // The loop header still advances src here, so skipping keeps source and target in step.
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        const __m128i full = _mm_cmpeq_epi32(a32, opaque);
        const __m128i sw = Swizzle4(s, false);
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(full) == 0xffff) {
            _mm_storeu_si128(out, sw);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        // Alpha comes from the unswizzled s, because sw was built without it.
        const __m128i aLo = Alpha8(_mm_unpacklo_epi8(s, zero)), aHi = Alpha8(_mm_unpackhi_epi8(s, zero));
        const __m128i lo = PlainMix8(_mm_unpacklo_epi8(sw, zero), _mm_unpacklo_epi8(d, zero), aLo);
        const __m128i hi = PlainMix8(_mm_unpackhi_epi8(sw, zero), _mm_unpackhi_epi8(d, zero), aHi);
        __m128i r = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
        // Opaque pixels take the source word and clear ones the old target word, as PlainScalar
        // does; the blend alone would leave opaque pixels slightly off.
        r = _mm_or_si128(_mm_and_si128(full, sw), _mm_andnot_si128(full, r));
        r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
        _mm_storeu_si128(out, r);
    }
    // Both pointers already stand at the first unhandled pixel, and at most three remain.
    PlainScalar(dst + i, src, n - i);
}

// Scales colour and alpha in one multiply, then spreads the scaled alpha over its pixel for the
// second. The alpha lane's own result is meaningless and the caller masks it off. An additive sum
// can reach 510 and is left unclamped here; the saturating pack in the caller brings it down to
// 255.
inline __m128i Modulate8(__m128i s, __m128i d, __m128i m, bool additive) {
    const __m128i x = Div255x8(_mm_mullo_epi16(s, m));
    const __m128i sa = Alpha8(x);
    const __m128i c = Div255x8(_mm_mullo_epi16(x, sa));
    if (additive) return _mm_add_epi16(c, d);
    return _mm_add_epi16(c, Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), sa))));
}

void ModulatedSse2(uint32_t* dst, const uint8_t* src, int n, bool additive, PixelBlender::Mod mod) {
    const __m128i zero = _mm_setzero_si128(), rgb = _mm_set1_epi32(0x00ffffff);
    // setr lists the lowest lane first, so the factors follow the swizzled order B, G, R, A for
    // two pixels.
    const __m128i m = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
    int i = 0;
    for (; i + 4 <= n; i += 4, src += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        // A clear source adds nothing in either mode, whatever the modulation, so a wholly clear
        // group can be skipped.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xffff) continue;
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        // Alpha must survive this swizzle, since Modulate8 reads it from lane 3.
        const __m128i sw = Swizzle4(s, true), d = _mm_loadu_si128(out);
        const __m128i lo = Modulate8(_mm_unpacklo_epi8(sw, zero), _mm_unpacklo_epi8(d, zero), m, additive);
        const __m128i hi = Modulate8(_mm_unpackhi_epi8(sw, zero), _mm_unpackhi_epi8(d, zero), m, additive);
        _mm_storeu_si128(out, _mm_and_si128(_mm_packus_epi16(lo, hi), rgb));
    }
    ModulatedScalar(dst + i, src, n - i, additive, mod);
}

// ---- AVX2: the same, eight pixels at a time.

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_srli_epi16(x, 8));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), 8);
}
__attribute__((target("avx2"))) inline __m256i Swizzle8(__m256i s, bool keepAlpha) {
    const __m256i low = _mm256_set1_epi32(0xff), mid = _mm256_set1_epi32(0xff00);
    __m256i w = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(s, low), 16), _mm256_and_si256(s, mid));
    w = _mm256_or_si256(w, _mm256_and_si256(_mm256_srli_epi32(s, 16), low));
    return keepAlpha ? _mm256_or_si256(w, _mm256_and_si256(s, _mm256_set1_epi32(static_cast<int>(0xff000000u)))) : w;
}
// The shuffles work within each 128-bit half, which suits this use: each half holds two whole
// pixels.
__attribute__((target("avx2"))) inline __m256i Alpha16(__m256i v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
__attribute__((target("avx2"))) inline __m256i PlainMix16(__m256i s, __m256i d, __m256i a) {
    const __m256i p = _mm256_mullo_epi16(s, a), q = _mm256_mullo_epi16(d, a), lo = _mm256_set1_epi16(0xff);
    __m256i t = _mm256_sub_epi16(_mm256_srli_epi16(p, 8), _mm256_srli_epi16(q, 8));
    t = _mm256_add_epi16(t, _mm256_cmpgt_epi16(_mm256_and_si256(q, lo), _mm256_and_si256(p, lo)));
    return _mm256_add_epi16(d, t);
}

// The 256-bit unpack and pack also work per half, and their effects cancel: lo holds pixels 0, 1,
// 4, 5 and hi holds 2, 3, 6, 7, and packing them restores the order 0 to 7.
__attribute__((target("avx2"))) void PlainAvx2(uint32_t* dst, const uint8_t* src, int n) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(255);
    const __m256i rgb = _mm256_set1_epi32(0x00ffffff);
    int i = 0;
    for (; i + 8 <= n; i += 8, src += 32) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
        const __m256i a32 = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a32, zero);
        // All 32 mask bits set read as the int -1.
        if (_mm256_movemask_epi8(clear) == -1) continue;
        const __m256i full = _mm256_cmpeq_epi32(a32, opaque);
        const __m256i sw = Swizzle8(s, false);
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_movemask_epi8(full) == -1) {
            _mm256_storeu_si256(out, sw);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i aLo = Alpha16(_mm256_unpacklo_epi8(s, zero)), aHi = Alpha16(_mm256_unpackhi_epi8(s, zero));
        const __m256i lo = PlainMix16(_mm256_unpacklo_epi8(sw, zero), _mm256_unpacklo_epi8(d, zero), aLo);
        const __m256i hi = PlainMix16(_mm256_unpackhi_epi8(sw, zero), _mm256_unpackhi_epi8(d, zero), aHi);
        __m256i r = _mm256_and_si256(_mm256_packus_epi16(lo, hi), rgb);
        r = _mm256_blendv_epi8(r, sw, full);
        r = _mm256_blendv_epi8(r, d, clear);
        _mm256_storeu_si256(out, r);
    }
    // A row of 15 pixels runs as 8 here, 4 in PlainSse2 and 3 in PlainScalar.
    PlainSse2(dst + i, src, n - i);
}

__attribute__((target("avx2"))) inline __m256i Modulate16(__m256i s, __m256i d, __m256i m, bool additive) {
    const __m256i x = Div255x16(_mm256_mullo_epi16(s, m));
    const __m256i sa = Alpha16(x);
    const __m256i c = Div255x16(_mm256_mullo_epi16(x, sa));
    if (additive) return _mm256_add_epi16(c, d);
    return _mm256_add_epi16(c, Div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), sa))));
}

__attribute__((target("avx2"))) void ModulatedAvx2(uint32_t* dst, const uint8_t* src, int n, bool additive,
                                                   PixelBlender::Mod mod) {
    const __m256i zero = _mm256_setzero_si256(), rgb = _mm256_set1_epi32(0x00ffffff);
    const __m256i m = _mm256_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r,
                                        mod.a, mod.b, mod.g, mod.r, mod.a);
    int i = 0;
    for (; i + 8 <= n; i += 8, src += 32) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), zero)) == -1) continue;
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i sw = Swizzle8(s, true), d = _mm256_loadu_si256(out);
        const __m256i lo = Modulate16(_mm256_unpacklo_epi8(sw, zero), _mm256_unpacklo_epi8(d, zero), m, additive);
        const __m256i hi = Modulate16(_mm256_unpackhi_epi8(sw, zero), _mm256_unpackhi_epi8(d, zero), m, additive);
        _mm256_storeu_si256(out, _mm256_and_si256(_mm256_packus_epi16(lo, hi), rgb));
    }
    ModulatedSse2(dst + i, src, n - i, additive, mod);
}

// The static is initialised on the first call, so later spans pay only for reading it.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif  // HEXPOP_BLEND_X86

// A default Mod is 255 in all four fields. The choice affects the bytes as well as the speed: s =
// 200 over d = 100 at a = 128 gives 150 in the plain kernel but 100 + 49 = 149 in the modulated
// one.
bool Plain(PixelBlender::Mode mode, PixelBlender::Mod mod) {
    return mode == PixelBlender::Mode::Alpha && mod == PixelBlender::Mod{};
}

}  // namespace

void PixelBlender::SpanScalar(uint32_t* dst, const uint8_t* src, int n, Mode mode, Mod mod) {
    if (Plain(mode, mod)) PlainScalar(dst, src, n);
    else ModulatedScalar(dst, src, n, mode == Mode::Additive, mod);
}

void PixelBlender::Span(uint32_t* dst, const uint8_t* src, int n, Mode mode, Mod mod) {
#ifdef HEXPOP_BLEND_X86
    const bool additive = mode == Mode::Additive;
    if (HasAvx2()) {
        if (Plain(mode, mod)) PlainAvx2(dst, src, n);
        else ModulatedAvx2(dst, src, n, additive, mod);
        return;
    }
    if (Plain(mode, mod)) PlainSse2(dst, src, n);
    else ModulatedSse2(dst, src, n, additive, mod);
#else
    SpanScalar(dst, src, n, mode, mod);
#endif
}

void PixelBlender::Rect(uint32_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int w, int h, Mode mode,
                        Mod mod) {
    // Pitches count bytes and may include padding, so rows are stepped through byte pointers;
    // widening y first keeps the product from overflowing int. A height of zero or less draws
    // nothing.
    for (int y = 0; y < h; ++y)
        Span(reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<ptrdiff_t>(y) * dstPitch),
             src + static_cast<ptrdiff_t>(y) * srcPitch, w, mode, mod);
}

const char* PixelBlender::Isa() {
#ifdef HEXPOP_BLEND_X86
    return HasAvx2() ? "avx2" : "sse2";
#else
    return "scalar";
#endif
}

}  // namespace engine
