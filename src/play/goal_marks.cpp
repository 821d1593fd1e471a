/*
 * Decorates the balls of the board with a glinting gem or a pulsing ring. Refresh reads the gem
 * layer and the board, then AddGlint and AddPulse hang a named child on the chosen ball through
 * Mark. From then on the child's Breathe animates it each frame without further calls. The child's
 * name doubles as the record that a ball is already marked, so Refresh can be repeated without
 * stacking marks.
 */
#include "src/play/goal_marks.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/component.hpp"
#include "engine/render/sprite_renderer.hpp"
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

// A mark's breathing, driven by the game clock rather than by looping tweens
// (a looping tween would keep the board from ever standing still): alpha and
// scale swing between their ends, `period` seconds a swing, from `phase`.
class Breathe : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sr;
    // The period must not be zero, because Update divides by it. The phase is in seconds, like the
    // clock it is added to.
    float period = 1, phase = 0;
    float alphaFrom = 1, alphaTo = 1;
    float scaleFrom = 0, scaleTo = 0;  // 0: the scale stays

    void Update() override {
        // Counts swings: with period 0.9 and phase 0, time 0.45 gives t = 0.5 and w = 0.5, time
        // 0.9 gives w = 1, and time 1.8 is back at w = 0.
        const float t = (engine::Time::time() + phase) / period;
        const float w = 0.5f - 0.5f * std::cos(3.14159265f * t);  // 0..1..0 every two swings
        if (engine::SpriteRenderer* r = sr.Get()) r->color.a = alphaFrom + (alphaTo - alphaFrom) * w;
        if (scaleFrom > 0) {
            const float s = scaleFrom + (scaleTo - scaleFrom) * w;
            transform().SetLocalScale({s, s, 1});
        }
    }
};

// The sorting order just above everything `go` draws.
int Above(engine::GameObject* go) {
    // Starting from 0 means an object with only negative orders still yields 1. Marks already hung
    // on the object count too, so a ring added after a glint lands above it.
    int order = 0;
    for (engine::SpriteRenderer* sr : go->GetComponentsInChildren<engine::SpriteRenderer>())
        order = std::max(order, sr->sortingOrder);
    return order + 1;
}

// The returned Breathe still has its default period and a constant alpha of 1; the caller sets the
// swing and the starting colour.
Breathe* Mark(engine::GameObject* on, const char* name, const char* sprite, float scale, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, &on->transform());
    const float s = TileTemplates::kSpriteScale * scale;
    go->transform().SetLocalScale({s, s, 1});
    auto* sr = go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(sprite));
    sr->SetSortingLayerName(TileTemplates::kSortingLayer);
    sr->sortingOrder = order;
    auto* b = go->AddComponent<Breathe>();
    b->sr = sr;
    return b;
}

// The phase formula adds 4 after the first remainder because C++ remainders can be negative: cell
// (-1, 0) gives -3, then 1, hence 0.25 s. Cell (1, 0) gives 0.75 s.
void AddGlint(engine::GameObject* ball, engine::Vec3Int cell) {
    if (ball->transform().Find(GoalMarks::kGlintName)) return;
    Breathe* b = Mark(ball, GoalMarks::kGlintName, kGemSprite, kGlintScale, Above(ball));
    b->period = GoalMarks::kGlintSeconds;
    // Neighbouring gems glint out of step (a fixed phase by cell).
    b->phase = 0.25f * static_cast<float>(((cell.x * 3 + cell.y * 5) % 4 + 4) % 4);
    b->alphaFrom = GoalMarks::kGlintLow;
    b->alphaTo = GoalMarks::kGlintHigh;
    b->sr->color = {1, 1, 1, GoalMarks::kGlintLow};
}

void AddPulse(engine::GameObject* on) {
    if (on->transform().Find(GoalMarks::kPulseName)) return;
    Breathe* b = Mark(on, GoalMarks::kPulseName, kRingSprite, kRingFrom, Above(on) + 1);
    b->period = GoalMarks::kPulseSeconds;
    b->alphaFrom = kRingHigh;
    b->alphaTo = kRingLow;
    // Update overwrites the local scale, so both ends carry kSpriteScale themselves; the first
    // equals the scale Mark has just set.
    b->scaleFrom = TileTemplates::kSpriteScale * kRingFrom;
    b->scaleTo = TileTemplates::kSpriteScale * kRingTo;
    b->sr->color = {kRingColor.r, kRingColor.g, kRingColor.b, kRingHigh};
}
}  // namespace

void GoalMarks::Refresh(const engine::Tilemap& board, const engine::Tilemap* gems, int goalType) {
    std::vector<engine::Vec3Int> gemCells;
    if (gems) gemCells = gems->GetUsedCells();
    for (engine::Vec3Int c : gemCells)
        if (engine::GameObject* ball = board.GetInstantiatedObject(c)) AddGlint(ball, c);

    std::vector<engine::GameObject*> left;
    if (goalType == 4) {
        // Counts gems on the layer, covered or not. A last gem with no ball over it gets no ring,
        // as there is no object to hang it on.
        if (gemCells.size() == 1)
            if (engine::GameObject* ball = board.GetInstantiatedObject(gemCells.front())) left.push_back(ball);
    } else if (goalType >= 1 && goalType <= 3) {
        for (engine::Vec3Int c : board.GetUsedCells()) {
            const std::optional<int32_t> id = Extention::TileId(board, c);
            if (!id || !TileCenter::IsCat(*id)) continue;
            if (engine::GameObject* cat = board.GetInstantiatedObject(c)) left.push_back(cat);
        }
    }
    // Two cats left give a size of 2 and no ring. Goal types outside 1 to 4 leave the list empty,
    // with the same result.
    if (left.size() == 1) AddPulse(left.front());
}
