#pragma once
// Copies of texture areas made ready for a plain blend onto the software
// frame: stretched to the size they are drawn at (SDL's linear stretch, so the
// pixels are those SDL's renderer gives a stretched copy), or stretched and
// turned by an angle rounded to kAngleStep (nearest sampling around the
// centre, as a turned quad is filled).
//
// A stretch too large to keep whole is kept cut to the part around the frame
// (`crop`): it is made whole once, as SDL makes it, and cut after.
//
// Bounded: a copy is kept only from its second use on (a size that a scale
// animation passes through once is made in a scratch surface, valid until the
// next call, and forgotten; a small one is made in a surface of its own, kept
// if it is used again in the same frame, as a particle drawn in several
// regions is, and freed at the end of the frame); copies unused for kKeepFrames frames are freed,
// and together they stay under kMaxPixels, the least recently used going
// first. Main thread only; surfaces are RGBA32 and owned by the cache.
#include <SDL_rect.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.hpp"

struct SDL_Surface;

namespace engine {

class PrescaleCache {
public:
    static constexpr int64_t kMaxPixels = 6 << 20;  // 24 MB; one copy at most half of it
    static constexpr uint64_t kKeepFrames = 120;
    static constexpr float kAngleStep = 0.5f;           // degrees
    static constexpr int64_t kFreshPixels = 128 * 128;  // at most this big: a first use's copy of its own

    struct Key {
        TextureId id = 0;
        uint32_t version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0;  // the texture's area
        int w = 0, h = 0;                    // drawn size before turning
        int turn = 0;                        // angle in kAngleStep steps, clockwise on the screen
        SDL_Rect crop{0, 0, 0, 0};           // the part kept, in the stretch; empty: all of it
        bool operator==(const Key& o) const {
            return id == o.id && version == o.version && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh &&
                   w == o.w && h == o.h && turn == o.turn && crop.x == o.crop.x && crop.y == o.crop.y &&
                   crop.w == o.crop.w && crop.h == o.crop.h;
        }
    };

    PrescaleCache() = default;
    ~PrescaleCache();
    PrescaleCache(const PrescaleCache&) = delete;
    PrescaleCache& operator=(const PrescaleCache&) = delete;

    // The copy for `key` from `texture` (the RGBA32 surface of key.id); null
    // when it cannot be made. A turned copy is the bounding box of the turned
    // rectangle, its centre at the box's centre; a cropped one is key.crop's size.
    SDL_Surface* Get(const Key& key, SDL_Surface* texture);
    // After each frame: frees what has not been used for a while.
    void EndFrame();
    void Clear();
    // Called with every kept surface just before the cache frees it (an owner
    // of uploads made from it drops them).
    void OnFree(void (*hook)(void* owner, SDL_Surface* freed), void* owner) {
        freeHook_ = hook;
        hookOwner_ = owner;
    }

    // Whether a surface Get returned is kept (not the scratch of a key seen once).
    bool Keeps(const SDL_Surface* s) const {
        return s && s != scratch_ && std::find(fresh_.begin(), fresh_.end(), s) == fresh_.end();
    }
    int64_t pixels() const { return pixels_; }
    size_t entries() const { return entries_.size(); }
    // Copies made so far (kept or not): tests see the second-use rule.
    uint64_t made() const { return made_; }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Surface* surface = nullptr;  // null: seen once, not kept
        SDL_Surface* fresh = nullptr;    // made for its first use this frame
        uint64_t lastUse = 0;
    };
    SDL_Surface* Make(const Key& key, SDL_Surface* texture, SDL_Surface* into);
    void Free(SDL_Surface* s);
    SDL_Surface* ScratchSurface(int w, int h);
    void Evict();
    void DropFresh();  // frees the first uses' copies of this frame not kept

    std::unordered_map<Key, Entry, KeyHash> entries_;
    SDL_Surface* scratch_ = nullptr;  // the copy of a key seen once
    Key scratchKey_;                  // what scratch_ holds, while scratchHolds_
    bool scratchHolds_ = false;
    std::vector<SDL_Surface*> fresh_;  // the entries' `fresh` copies
    std::vector<Key> freshKeys_;
    SDL_Surface* upright_ = nullptr;  // the stretch a turned copy is made from
    int64_t pixels_ = 0;
    uint64_t frame_ = 1, made_ = 0;
    void (*freeHook_)(void*, SDL_Surface*) = nullptr;
    void* hookOwner_ = nullptr;
};

}  // namespace engine
