#include "src/play/goal_marks.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/extention.hpp"
#include "src/core/tile_center.hpp"
#include "src/play/tile_templates.hpp"

namespace {
constexpr const char* kGemSprite = "sprites/tile/tile_19";
constexpr const char* kRingSprite = "sprites/fx/ring";
constexpr float kGlintScale = 0.8f;                  // of the tile art
constexpr float kRingFrom = 1.15f, kRingTo = 1.45f;  // of the tile art
constexpr float kRingHigh = 1.0f, kRingLow = 0.45f;  // alpha
const engine::Color kRingColor = engine::Color::FromBytes(255, 200, 40);

// The sorting order just above everything `go` draws.
int Above(engine::GameObject* go) {
    int order = 0;
    for (engine::SpriteRenderer* sr : go->GetComponentsInChildren<engine::SpriteRenderer>())
        order = std::max(order, sr->sortingOrder);
    return order + 1;
}

engine::SpriteRenderer* Mark(engine::GameObject* on, const char* name, const char* sprite, float scale,
                             int order) {
    engine::GameObject* go = engine::GameObject::Create(name, &on->transform());
    const float s = TileTemplates::kSpriteScale * scale;
    go->transform().SetLocalScale({s, s, 1});
    auto* sr = go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(sprite));
    sr->SetSortingLayerName(TileTemplates::kSortingLayer);
    sr->sortingOrder = order;
    return sr;
}

void AddGlint(engine::GameObject* ball, engine::Vec3Int cell) {
    if (ball->transform().Find(GoalMarks::kGlintName)) return;
    engine::SpriteRenderer* sr = Mark(ball, GoalMarks::kGlintName, kGemSprite, kGlintScale, Above(ball));
    sr->color = {1, 1, 1, GoalMarks::kGlintLow};
    // Neighbouring gems glint out of step (a fixed phase by cell).
    const float phase = 0.25f * static_cast<float>(((cell.x * 3 + cell.y * 5) % 4 + 4) % 4);
    engine::Tweens::Fade(*sr, GoalMarks::kGlintHigh, GoalMarks::kGlintSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(phase)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(sr->gameObject());
}

void AddPulse(engine::GameObject* on) {
    if (on->transform().Find(GoalMarks::kPulseName)) return;
    engine::SpriteRenderer* sr = Mark(on, GoalMarks::kPulseName, kRingSprite, kRingFrom, Above(on) + 1);
    sr->color = {kRingColor.r, kRingColor.g, kRingColor.b, kRingHigh};
    engine::GameObject* go = sr->gameObject();
    const float to = TileTemplates::kSpriteScale * kRingTo;
    engine::Tweens::Scale(go->transform(), to, GoalMarks::kPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(go);
    engine::Tweens::Fade(*sr, kRingLow, GoalMarks::kPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(go);
}
}  // namespace

void GoalMarks::Refresh(const engine::Tilemap& board, const engine::Tilemap* gems, int goalType) {
    std::vector<engine::Vec3Int> gemCells;
    if (gems) gemCells = gems->GetUsedCells();
    for (engine::Vec3Int c : gemCells)
        if (engine::GameObject* ball = board.GetInstantiatedObject(c)) AddGlint(ball, c);

    std::vector<engine::GameObject*> left;
    if (goalType == 4) {
        if (gemCells.size() == 1)
            if (engine::GameObject* ball = board.GetInstantiatedObject(gemCells.front()))
                left.push_back(ball);
    } else if (goalType >= 1 && goalType <= 3) {
        for (engine::Vec3Int c : board.GetUsedCells()) {
            const std::optional<int32_t> id = Extention::TileId(board, c);
            if (!id || !TileCenter::IsCat(*id)) continue;
            if (engine::GameObject* cat = board.GetInstantiatedObject(c)) left.push_back(cat);
        }
    }
    if (left.size() == 1) AddPulse(left.front());
}
