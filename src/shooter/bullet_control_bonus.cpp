// BulletControl: the lucky-bag sequence that opens a level and the bonus
// balls that close a won one.
#include <algorithm>
#include <memory>

#include "engine/core/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/eff_center.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/play/tile_templates.hpp"
#include "src/shooter/bullet_control.hpp"

namespace {
// Where the bags rise from and to, relative to the launcher: each starts
// below the wheel and rises into it (the third ball into its slot).
constexpr engine::Vec3 kBagStart{0, -2, 0};
constexpr float kBagRise = 0.9f;
constexpr float kBagShrink = 0.1f;
constexpr engine::Vec3 kThirdBagStart{0.78f, -2, 0};
// With x 0.78 this matches slot 2 of the wheel (0.783, -0.45), the place of the extra ball when
// two are already queued.
constexpr float kThirdBagRise = -0.45f;
// The "+3" of the three extra shots.
constexpr engine::Vec3 kPlusThreeAt{1.5f, -7, 0};
constexpr int32_t kPlusThreeFont = 4;
// Bonus balls: where they land, how they jump, what they score.
constexpr float kBonusJumpPower = 6;
constexpr float kBonusJumpSeconds = 1;
constexpr float kBonusBreakAfter = 0.95f;
constexpr float kBonusScoreAfter = 0.05f;
constexpr float kBonusGap = 0.05f;   // between two bonus balls
constexpr float kUpCameraAfter = 2;  // after the last bonus ball
constexpr int32_t kBonusBase = 100, kBonusStep = 10;

// Takes a pointer to member so that the clip is read from the live AudioCenter at the moment of
// playing; without one, nothing plays.
void PlayBonusClip(AudioManager::Clip AudioCenter::*clip) {
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->*clip);
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// The routine keeps only the pointer while it is suspended, so the name must outlive it; the
// string literals passed by InitFudai do.
engine::Routine BulletControl::Bag(const char* name) {
    // With animTimeScale 2, T is 0.5 s: the bag rests for 0.5 s, then rises and shrinks together
    // for 0.5 s, which makes up the wait of 2 * T below.
    const float T = 1 / animTimeScale;
    engine::Ref<engine::GameObject> bag = EffTemplates::Instantiate(name, &transform());
    if (bag) {
        bag->transform().SetLocalPosition(kBagStart);
        engine::Tweens::LocalMoveY(bag->transform(), kBagRise, T)
            .SetDelay(T)
            .SetEase(engine::Ease::Linear)
            .SetLink(bag.Get());
        engine::Tweens::Scale(bag->transform(), kBagShrink, T)
            .SetDelay(T)
            .SetEase(engine::Ease::Linear)
            .SetLink(bag.Get());
    }
    // Waited even if the template could not be made, so the sequence keeps its timing. The bag is
    // tested again afterwards because it may have been destroyed meanwhile.
    co_await engine::WaitForSeconds{2 * T};
    if (bag) engine::Object::Destroy(bag.Get());
}

// Runs the prizes one after another, each bag finishing before its effect is applied, with
// shooting closed throughout. With no prize set there is no wait at all between closing and
// reopening it.
engine::Routine BulletControl::InitFudai() {
    const float T = 1 / animTimeScale;
    canshoot = false;
    Show(huan_1, true);
    Show(huan_2, false);
    if (eff_quan) eff_quan->gameObject()->SetActive(false);

    if (GlobalData::line_renderer) {
        co_await Bag("eff_福袋_1");
        Show(huan_1, false);
        Show(huan_2, true);
        if (eff_quan) eff_quan->gameObject()->SetActive(true);
        Show(sheguang_root, false);
        if (line) line->isLineRenderer = true;
        SetLineColor();
        // An empty wheel still gives a ray, cast from the stored position of slot 0.
        const engine::Vec3 from =
            !_bullets.empty() && _bullets.front() ? _bullets.front()->transform().position() : first_bullet_pos;
        const std::vector<engine::Vec3> ray = GetRayCastPoss(from, {0, 1, 0});
        // The result starts with the ray's origin, so back() is valid even when nothing is hit.
        // Only the heights are used; the laser is drawn at x 0.
        const float y0 = first_bullet_pos.y, yEnd = ray.back().y;
        // The laser grows upward from the launcher to where the ray ends.
        line_tweener =
            engine::Tweens::Value<float>(0.0f, 1.0f, T,
                                         [this, y0, yEnd](float v) {
                                             // Keeps the end point between y0 and yEnd. With y0 =
                                             // -6 and yEnd = 2, v = 0.5 puts it at -2. The tween
                                             // is not awaited, so a following bag can start while
                                             // the laser still grows.
                                             v = std::clamp(v, 0.0f, 1.0f);
                                             if (line) line->SetPosition({{0, y0, 0}, {0, y0 + v * (yEnd - y0), 0}});
                                         })
                .SetEase(engine::Ease::Linear)
                .SetLink(gameObject());
    }
    if (GlobalData::other_three_bullet) {
        co_await Bag("eff_福袋_2");
        // Only the count grows, for example from 20 to 23; no ball is added to the wheel here.
        BallCount += 3;
        Eventcenter::Triggle(EventKey::BullNumChange, EventArg(BallCount));
        auto text = std::make_shared<ShowScoreData>();
        text->pos = kPlusThreeAt;
        text->num = 3;
        // ShowScoreData is reused for plain text: here id carries the font number, whereas
        // BulletAni puts a tile id in it.
        text->id = kPlusThreeFont;
        text->text = "+3";
        Eventcenter::Triggle(EventKey::ShowText, EventArg(text));
    }
    if (GlobalData::one_more_bullet) {
        // Drawn before the bag appears, so that the picture inside the bag and the ball queued
        // after it have the same colour.
        const int32_t id = GetRandomId(bulletids);
        engine::Ref<engine::GameObject> bag = EffTemplates::Instantiate("eff_福袋_3", &transform());
        if (bag) {
            bag->transform().SetLocalPosition(kThirdBagStart);
            if (engine::Transform* ball = bag->transform().Find(EffTemplates::kBagBall))
                if (auto* picture = ball->gameObject()->GetComponent<engine::SpriteRenderer>())
                    if (const ObjTile* tile = TileCenter::GetTile(id))
                        picture->sprite = engine::Sprite::Load(tile->m_Sprite);
            engine::Tweens::LocalMoveY(bag->transform(), kThirdBagRise, T)
                .SetDelay(T)
                .SetEase(engine::Ease::Linear)
                .SetLink(bag.Get());
        }
        co_await engine::WaitForSeconds{2 * T};
        if (bag) engine::Object::Destroy(bag.Get());
        // The wheel's size goes up together with the appended ball. BallCount stays as it is: this
        // prize shows one more ball ahead but gives no extra shot.
        bull_max = 3;
        _bullets.emplace_back(MakeBullet(id, _bullets.size()));
    }
    canshoot = true;
    Eventcenter::Triggle(EventKey::GameInited);
    // The prize flags are cleared at the very end, after the branches above have read them, so the
    // next level does not hand out the same prizes again.
    GlobalData::line_renderer = false;
    GlobalData::is_unlock_new_level = false;
    GlobalData::other_three_bullet = false;
    GlobalData::one_more_bullet = false;
}

void BulletControl::GameCompleted() {
    // Saved before the routine starts, because CompleteAni counts BallCount down to 0.
    GlobalData::RemanentBalls = BallCount;
    StartCoroutine(CompleteAni());
}

// Each pass spends one shot, waits 0.05 s and starts BulletAni without awaiting it, so the jumps
// of about a second overlap: ten balls are launched within roughly half a second.
engine::Routine BulletControl::CompleteAni() {
    ScaleWheel(0, 0, 0.25f);
    isplayed = false;
    Show(sheguang_root, false);
    for (int i = 0;; ++i) {
        if (BallCount <= 0) {
            _bullets.clear();
            // Longer than the 1 s BulletAni takes (0.95 + 0.05), so the last ball has raised its
            // score before the camera event.
            co_await engine::WaitForSeconds{kUpCameraAfter};
            Eventcenter::Triggle(EventKey::GameCompleted_UpCamera);
            co_return;
        }
        BallCount -= 1;
        Eventcenter::Triggle(EventKey::BullNumChange, EventArg(BallCount));
        co_await engine::WaitForSeconds{kBonusGap};
        engine::GameObject* go = nullptr;
        int32_t id = 0;
        // Nothing is erased from the queue during the loop, so pass i uses wheel ball i; with two
        // balls queued, passes 0 and 1 use them and pass 2 creates a picture.
        if (static_cast<size_t>(i) < _bullets.size() && _bullets[static_cast<size_t>(i)]) {
            Bullet* ball = _bullets[static_cast<size_t>(i)].Get();
            go = ball->gameObject();
            id = ball->id;
        } else {
            // Beyond the wheel's balls: a random plain ball, its picture alone.
            const ObjTile* tile = TileCenter::GetRandomTile();
            id = tile ? tile->id : TileCenter::ID_红球;
            go = engine::GameObject::Create("bonus_ball", &transform());
            go->transform().SetLocalScale({TileTemplates::kSpriteScale, TileTemplates::kSpriteScale, 1});
            auto* picture =
                go->AddComponent<engine::SpriteRenderer>(tile ? engine::Sprite::Load(tile->m_Sprite) : nullptr);
            picture->SetSortingLayerName(TileTemplates::kSortingLayer);
        }
        StartCoroutine(BulletAni(go, i, id));
    }
}

engine::Routine BulletControl::BulletAni(engine::Ref<engine::GameObject> go, int i, int32_t ballid) {
    // Where the ball lands goes into ShowScore (and the trace): the game's random source.
    const float a = engine::Random::Range(-2.0f, 2.0f);
    const float b = engine::Random::Range(-2.0f, 2.0f);
    const float c = engine::Random::Range(-2.0f, 2.0f);
    // x falls between -4 and 4, more often near the middle because two draws are added, and y
    // between -6 and -2. Draws of 1, -0.5 and 1 give (0.5, -3, 0).
    const engine::Vec3 end{a + b, c - 4, 0};
    if (go)
        engine::Tweens::Jump(go->transform(), end, kBonusJumpPower, 1, kBonusJumpSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLink(go.Get());
    PlayBonusClip(&AudioCenter::ac_发射音效2);
    co_await engine::WaitForSeconds{kBonusBreakAfter};
    // The flag is shared by all the running BulletAni routines and reset by CompleteAni, so only
    // the first ball to break is heard, while the launch sound plays for each.
    if (!isplayed) {
        PlayBonusClip(&AudioCenter::ac_球体破碎);
        isplayed = true;
    }
    StartCoroutine(EffCenter::EarseScroeEffWithID(ballid, end));
    co_await engine::WaitForSeconds{kBonusScoreAfter};
    // By now 1 s has passed, the length of the jump, so the ball goes as it lands. The score is
    // raised even without an object.
    if (go) engine::Object::Destroy(go.Get());
    auto score = std::make_shared<ShowScoreData>();
    score->pos = end;
    // Later balls are worth more: the first (i = 0) scores 100, the third 120.
    score->num = kBonusBase + kBonusStep * i;
    score->id = ballid;
    Eventcenter::Triggle(EventKey::ShowScore, EventArg(score));
}
