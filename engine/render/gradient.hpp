#pragma once
// Colour over a 0..1 parameter: keys sorted by time, linear between keys,
// held beyond the ends. No keys evaluates to white.
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Gradient {
public:
    struct Key {
        float time;
        Color color;
    };
    Gradient() = default;
    Gradient(std::initializer_list<Key> keys) { SetKeys(keys); }
    static Gradient Constant(Color c) { return Gradient{{0, c}}; }
    // From `a` at 0 to `b` at 1.
    static Gradient Between(Color a, Color b) { return Gradient{{0, a}, {1, b}}; }

    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& keys() const { return keys_; }
    Color Evaluate(float t) const;

private:
    std::vector<Key> keys_;
};

// A value over a 0..1 parameter, the same way (no keys: 1).
class Curve {
public:
    struct Key {
        float time;
        float value;
    };
    Curve() = default;
    Curve(std::initializer_list<Key> keys) { SetKeys(keys); }
    static Curve Linear(float from, float to) { return Curve{{0, from}, {1, to}}; }

    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& keys() const { return keys_; }
    float Evaluate(float t) const;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
