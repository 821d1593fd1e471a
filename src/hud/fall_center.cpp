/*
 * Scores balls that fall or are erased and plays what goes with it. Ids with a fall template get
 * an instantiated object, while the others use a pooled sprite that arcs down or an effect on the
 * spot. The routines await their effects, so a caller that awaits them resumes after both the
 * score event and the effect. The pool and max_time are static and shared by all falls running at
 * once.
 */
#include "src/hud/fall_center.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/event_payloads.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/eff_center.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/play/level_scene.hpp"
#include "src/play/tile_templates.hpp"

// FallBall raises this to the longest fall so far and never lowers it.
float FallCenter::max_time = 0;
std::vector<engine::Ref<engine::GameObject>> FallCenter::fallBallPool;

namespace {
constexpr float kLandingY = -5.0f;
constexpr int kFallBallOrder = 3;

void RaiseScore(engine::Vec3 pos, int num, int id) {
    auto data = std::make_shared<ShowScoreData>();
    data->pos = pos;
    data->num = num;
    data->id = id;
    Eventcenter::Triggle(EventKey::ShowScore, EventArg(data));
}
}  // namespace

bool FallCenter::ContainsID(int id) { return FallTemplates::PathOf(id).has_value(); }

std::optional<std::string> FallCenter::GetFall(int id) { return FallTemplates::PathOf(id); }

float FallCenter::FallSeconds(float fromY, float toY) { return std::max((fromY - toY) / 9.0f, 0.8f); }

float FallCenter::JumpPower(float fromY, float toY) { return std::clamp((fromY - toY) / 1.2f, 5.0f, 8.0f); }

engine::Routine FallCenter::FallScore(engine::Vec3 wpos, int id, int _combo) {
    if (ContainsID(id)) co_await FallCat(wpos, id, _combo);
    else co_await FallBall(wpos, id, _combo);
}

engine::Routine FallCenter::EraseScore(engine::Vec3 wpos, int id, int combo) {
    if (ContainsID(id)) co_await FallCat(wpos, id, combo);
    else co_await EraseCatBall(wpos, id, combo);
}

engine::Routine FallCenter::FallBall(engine::Vec3 wpos, int id, int _combo) {
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    // Scatters the landings by up to one unit each way, so y falls between -6 and -4 and balls of
    // one column don't stack on a single point.
    const engine::Vec3 end{wpos.x + r1, r2 + kLandingY, 0};
    engine::Ref<engine::GameObject> go = SpawnFallBall();
    // A ball from the pool already has its renderer; a new one gets it here. Everything set below
    // is written each time because a reused ball still carries its last look.
    auto* sr = go->GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = go->AddComponent<engine::SpriteRenderer>();
    const ObjTile* tile = TileCenter::GetTile(id);
    sr->sprite = tile ? engine::Sprite::Load(tile->m_Sprite) : nullptr;
    sr->color = engine::Color::White();
    sr->SetSortingLayerName(TileTemplates::kSortingLayer);  // over the board it leaves
    sr->sortingOrder = kFallBallOrder;
    go->transform().SetPosition(wpos);
    go->transform().SetLocalScale({TileTemplates::kSpriteScale, TileTemplates::kSpriteScale, 1});

    const float t = FallSeconds(wpos.y, end.y);
    max_time = std::max(max_time, t);
    // Returning the ball to the pool disables it, and KillOnDisable then ends the tween, so an old
    // jump cannot drag a ball that has been handed out again.
    engine::Tweens::Jump(go->transform(), end, JumpPower(wpos.y, end.y), 1, t)
        .SetEase(engine::Ease::Linear)
        .SetLink(go.Get(), engine::LinkBehaviour::KillOnDisable)
        .OnComplete([go, id, end] {
            AudioManager::FallPlayAudioWithID(id, AudioManager::BoardPan(end.x, LevelScene::kFieldHalfWidth));
            DeSpawnFallBall(go.Get());
        });
    // Waits as long as the jump lasts, so the landing effect starts when the ball arrives; the
    // score follows that effect.
    co_await engine::WaitForSeconds{t};
    co_await EffCenter::FallScroeEffWithID(id, end);
    RaiseScore(end, FallPoints(_combo), id);
}

engine::Routine FallCenter::FallCat(engine::Vec3 wpos, int id, int _combo) {
    Fall(wpos, id);
    co_await EffCenter::EarseScroeEffWithID(id, wpos);
    RaiseScore(wpos, FallPoints(_combo), id);
}

engine::Routine FallCenter::EraseCatBall(engine::Vec3 wpos, int id, int combo) {
    // Scores before the effect, the reverse of FallCat, so the number appears at once. For ID_恶魔球
    // the routine ends here without an effect.
    RaiseScore(wpos, ErasePoints(combo), id);
    if (id != TileCenter::ID_恶魔球) co_await EffCenter::EarseScroeEffWithID(id, wpos);
}

void FallCenter::Fall宝石(engine::Vec3 wpos) {
    Fall(wpos, TileCenter::ID_宝石);
    AudioManager::EarsePlayAudioWithID(TileCenter::ID_宝石,
                                       AudioManager::BoardPan(wpos.x, LevelScene::kFieldHalfWidth));
}

engine::GameObject* FallCenter::Fall(engine::Vec3 wpos, int id) {
    std::optional<std::string> path = GetFall(id);
    return path ? engine::Resources::Instantiate(*path, wpos) : nullptr;
}

engine::GameObject* FallCenter::SpawnFallBall() {
    // Balls destroyed elsewhere leave empty Refs, which must go before front() is used.
    std::erase_if(fallBallPool, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    engine::GameObject* go = nullptr;
    if (!fallBallPool.empty()) {
        go = fallBallPool.front().Get();
        fallBallPool.erase(fallBallPool.begin());
    } else {
        go = engine::GameObject::Create("fall_ball");
    }
    go->SetActive(true);
    // Keeps the ball across scene loads, as the static pool outlives any scene.
    engine::GameObject::DontDestroyOnLoad(go);
    return go;
}

void FallCenter::DeSpawnFallBall(engine::GameObject* ball) {
    if (!ball) return;
    ball->SetActive(false);
    // A ball listed twice could be handed to two falls at the same time.
    if (std::find(fallBallPool.begin(), fallBallPool.end(), engine::Ref<engine::GameObject>(ball)) ==
        fallBallPool.end())
        fallBallPool.push_back(ball);
}

void FallCenter::PerloadFallBall() {
    std::vector<engine::GameObject*> made;
    // Takes all 20 before returning any. Returning each at once would hand out the same ball every
    // time and create just one. Balls already pooled count: with 5 there, 15 are created.
    for (int i = 0; i < 20; ++i) made.push_back(SpawnFallBall());
    for (engine::GameObject* go : made) DeSpawnFallBall(go);
}
