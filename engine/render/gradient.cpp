/*
 * Evaluates keyed colours and values; SetKeys sorts the keys by time, which the binary search in
 * the shared Sample relies on.
 */
#include "engine/render/gradient.hpp"

#include <algorithm>

namespace engine {

namespace {
template <typename K, typename V, typename LerpFn>
V Sample(const std::vector<K>& keys, float t, V none, V K::*field, LerpFn lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return keys.front().*field;
    if (t >= keys.back().time) return keys.back().*field;
    // The end checks above leave t strictly inside, so hi and the key before it both exist. For
    // keys at 0, 0.5, 0.5 and 1, t = 0.5 picks the later 0.5 key as lo: equal times make a step,
    // in the order given.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const K& k) { return x < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 1e-9f ? (t - lo->time) / span : 0.0f;
    return lerp((*lo).*field, (*hi).*field, f);
}
}  // namespace

void Gradient::SetKeys(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    return Sample(keys_, t, Color::White(), &Key::color,
                  [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

void Curve::SetKeys(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float Curve::Evaluate(float t) const {
    return Sample(keys_, t, 1.0f, &Key::value, [](float a, float b, float f) { return Lerp(a, b, f); });
}

}  // namespace engine
