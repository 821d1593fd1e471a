/*
 * Draws a moving dotted line by sliding a fixed pool of sprites along a polyline. SetPosition
 * measures and trims the points into positions, lerps and max_num; PlaceDots then reads these each
 * frame, mapping every dot's fraction to a point through Lerp. Showing and hiding share one fade
 * tween, and hiding deactivates the object only when the fade ends. Awake must have filled the
 * pool before any dot can show.
 */
#include "src/shooter/tween_line.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "src/play/tile_templates.hpp"

void TweenLine::Awake() {
    sprs.reserve(static_cast<size_t>(std::max(max_num, 0)));
    for (int i = 0; i < max_num; ++i) {
        engine::GameObject* dot = engine::GameObject::Create("item", &transform());
        auto* r = dot->AddComponent<engine::SpriteRenderer>(sp);
        r->SetSortingLayerName(TileTemplates::kSortingLayer);
        r->sortingOrder = kSortingOrder;
        sprs.emplace_back(r);
    }
    gameObject()->SetActive(false);
}

void TweenLine::Update() {
    if (positions.size() >= 2) PlaceDots();
}

// Dots sit at (phase + i) / max_num: with 4 dots and phase 0.5, at 0.125, 0.375, 0.625 and 0.875.
// When the phase wraps to 0, each dot stands where its successor was, so the flow looks unbroken.
void TweenLine::PlaceDots() {
    if (max_num <= 0) return;
    const float phase = Speed();
    // A long line can ask for more dots than the pool holds; the spacing stays and the far end
    // goes without.
    const size_t n = std::min(static_cast<size_t>(max_num), sprs.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::SpriteRenderer* r = sprs[i].Get())
            r->transform().SetPosition(Lerp((phase + static_cast<float>(i)) / static_cast<float>(max_num)));
}

float TweenLine::Speed() const {
    const double t = static_cast<double>(engine::Time::time()) * speed;
    return static_cast<float>(t - std::floor(t));
}

void TweenLine::SetPosition(const std::vector<engine::Vec3>& pos, bool haveAni) {
    // The fade-in starts only from the inactive state, so calls repeated every frame do not
    // restart it.
    if (!gameObject()->activeSelf()) {
        if (haveAni) SetActiveWithAni(true);
        else gameObject()->SetActive(true);
    } else if (!haveAni) {
        gameObject()->SetActive(true);
    }
    // Copied into storage kept from line to line: aiming redraws it every frame.
    positions = pos;
    lerps.assign(positions.size(), 0.0f);  // cumulative lengths first, then their fractions
    for (size_t i = 1; i < positions.size(); ++i)
        lerps[i] = lerps[i - 1] + engine::Vec3::Distance(positions[i], positions[i - 1]);
    const float total = lerps.empty() ? 0.0f : lerps.back();
    // A line shorter than one spacing (or a single point) shows no dot.
    max_num = snap > 0 && total > 0 ? std::max(0, static_cast<int>(std::ceil(total / snap)) - 1) : 0;
    length = snap * static_cast<float>(max_num);
    if (positions.size() >= 2) {
        // Points at 0, 6 and 10 with snap 1.5 give 6 dots and length 9: lerps become 0, 0.667 and
        // 1, and the last point moves back to 9.
        lerps.back() = length;
        for (float& l : lerps) l = length > 0 ? l / length : 0.0f;
        engine::Vec3& last = positions.back();
        const engine::Vec3 before = positions[positions.size() - 2];
        const float segment = engine::Vec3::Distance(last, before);
        if (segment > 0) last = last + (before - last) * ((total - length) / segment);
    }
    for (size_t i = 0; i < sprs.size(); ++i)
        if (engine::SpriteRenderer* r = sprs[i].Get()) r->gameObject()->SetActive(static_cast<int>(i) < max_num);
    // Placed at once, so dots just switched on do not wait for the next Update at their old
    // places.
    if (max_num > 0) PlaceDots();
}

engine::Vec3 TweenLine::Lerp(float value) const {
    if (positions.empty()) return {};
    if (value <= 0 || positions.size() == 1) return positions.front();
    if (value >= 1) return positions.back();
    for (size_t k = 1; k < positions.size(); ++k) {
        if (value > lerps[k]) continue;
        const float span = lerps[k] - lerps[k - 1];
        // Value 0.8 between lerps 0.667 and 1 gives u = 0.4; coinciding points have no span and
        // take the later one.
        const float u = span > 0 ? std::clamp((value - lerps[k - 1]) / span, 0.0f, 1.0f) : 1.0f;
        return engine::Vec3::Lerp(positions[k - 1], positions[k], u);
    }
    return positions.back();
}

void TweenLine::SetDotsAlpha(float a) {
    alpha = a;
    for (auto& s : sprs)
        if (engine::SpriteRenderer* r = s.Get()) r->color = {1, 1, 1, a};
}

void TweenLine::SetActiveWithAni(bool isActive) {
    // Starting from the opacity on screen lets a fade reverse midway without a jump.
    if (!sprs.empty() && sprs.front()) alpha = sprs.front()->color.a;
    if (isActive) gameObject()->SetActive(true);
    fadeAni.Kill();
    fadeAni =
        engine::Tweens::Value<float>(alpha, isActive ? 1.0f : 0.0f, kFadeSeconds, [this](float a) { SetDotsAlpha(a); })
            .SetEase(engine::Ease::Linear)
            .SetLink(gameObject());
    if (!isActive) fadeAni.OnComplete([this] { gameObject()->SetActive(false); });
}

void TweenLine::Hide() {
    if (gameObject()->activeSelf()) SetActiveWithAni(false);
}

void TweenLine::SetSprite(const engine::SpritePtr& sprite) {
    for (auto& s : sprs)
        if (engine::SpriteRenderer* r = s.Get()) r->sprite = sprite;
}

void TweenLine::SetSpriteId(int id) {
    if (id < 0 || static_cast<size_t>(id) >= sps.size()) id = 0;
    if (sps.empty()) return;
    // The sprite is picked now and held by the callback, so a later change to sps does not affect
    // it.
    engine::Tweens::DelayedCall(
        kSpriteDelay, [this, sprite = sps[static_cast<size_t>(id)]] { SetSprite(sprite); }, true)
        .SetLink(gameObject());
}
