// GameUIPanel: the charge meter.
#include <algorithm>
#include <array>

#include "engine/app/runtime.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/core/m_coroutine.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/hud/eff_center.hpp"
#include "src/hud/eff_templates.hpp"
#include "src/hud/game_ui_panel.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/ui_manager.hpp"
#include "src/play/game_play.hpp"
#include "src/shooter/bullet_control.hpp"

namespace {
constexpr float kGaugeSeconds = 0.2f;
constexpr float kHandBlinkSeconds = 2.0f;
constexpr int kHandHintLastRow = 30;  // the hint hand blinks on the early stages only
constexpr float kRedFlashSeconds = 0.15f;
// The special balls a full meter gives: bomb 2, rainbow ball, dart.
constexpr std::array<int32_t, 3> kPeatBalls = {16, 30, 31};
constexpr float kLightningRise = 2.0f;  // world units above the button
constexpr float kBurstShown = 1.0f;     // the explosion's object goes back to its pool after this
constexpr float kLightningGrow = 0.3f, kLightningWait = 0.3f, kLightningFly = 0.15f, kLightningLinger = 0.4f;

// Takes a pointer to a member of AudioCenter, so callers can name a clip without checking that the
// centre exists; without one nothing plays.
void Sound(AudioCenter::Clip AudioCenter::*clip) {
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->*clip);
}
}  // namespace

// The target changes at once while the slider follows over 0.2 s, so code that asks whether the
// meter is full must read peatTarget_, not the slider. The target may pass 1 (10 of 9 gives 1.11);
// only the slider's end value is capped.
void GameUIPanel::SetPeatGauge(float v) {
    peatTarget_ = v;
    engine::ui::Slider* s = slider_peat.Get();
    if (!s) return;
    engine::Ref<engine::ui::Slider> ref = s;
    engine::Tweens::Kill(s);
    // The start is read from the slider itself, so a change that comes mid-way goes on from the
    // value shown instead of jumping.
    engine::Tweens::To<float>([ref] { return ref ? ref->value() : 0.0f; },
                              [ref](float x) {
                                  if (ref) ref->SetValueWithoutNotify(x);
                              },
                              std::min(v, 1.0f), kGaugeSeconds)
        .SetTarget(s)
        .SetLink(s->gameObject());
}

void GameUIPanel::ShowPeatGlows(bool on) {
    if (peat_shanguang) peat_shanguang->SetActive(on);
    if (yellowshanguang) yellowshanguang->SetActive(on);
}

// Sets the starting charge without a tween or the full-meter sound. Row 5, the meter's tutorial,
// starts full; other rows start empty.
void GameUIPanel::InitPeatEnergy() {
    currEnergy = RowId() == 5 ? maxEnergy : 0;
    peatTarget_ = currEnergy / maxEnergy;
    if (slider_peat) slider_peat->SetValueWithoutNotify(std::min(peatTarget_, 1.0f));
    ShowPeatGlows(peatTarget_ >= 1);
    if (peat_GuideHand) peat_GuideHand->SetActive(false);
}

// The payload is a time in seconds. The meter starts below its home by 5 world units for each of
// those seconds and rises at an even speed, so it moves at 5 world units per second whatever the
// time is.
void GameUIPanel::InitPeat(const EventArg& obj) {
    const float* d = EventArgAs<float>(obj);
    if (!d || !peat_root) return;
    // World units to the canvas's units at the current camera and screen.
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    auto* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    // Pixels per world unit divided by pixels per canvas unit: 96 / 0.8 gives 120 canvas units.
    // Without a camera or a usable canvas it is 0, and the meter simply starts at home.
    const float perUnit = cam && canvas && canvas->scaleFactor() > 0 ? cam->pixelsPerUnit() / canvas->scaleFactor() : 0;
    engine::Transform& t = peat_root->transform();
    engine::Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, peatHomeY_ - 5 * *d * perUnit, p.z});
    engine::Tweens::LocalMoveY(t, peatHomeY_, *d).SetEase(engine::Ease::Linear).SetLink(peat_root.Get());
}

void GameUIPanel::PeatEnergyAdd() {
    currEnergy += 1;
    const float v = currEnergy / maxEnergy;
    // Compared with the old target before SetPeatGauge replaces it, so the sound plays only on the
    // step that fills the meter (8 of 9 to 9 of 9) and not on later steps while it stays full.
    if (v >= 1 && peatTarget_ < 1) Sound(&AudioCenter::ac_宠物能量满值);
    SetPeatGauge(v);
    ShowPeatGlows(v >= 1);
}

void GameUIPanel::PeatEnergyClean() {
    if (currEnergy >= maxEnergy) return;  // a full meter stays full
    currEnergy = 0;
    SetPeatGauge(0);
    ShowPeatGlows(false);
}

// Goes through PeatEnergyAdd to get its sound, gauge and glows. The charge ends one above the
// maximum, which the >= tests still take as full.
void GameUIPanel::ChargePeatEnergy() {
    currEnergy = maxEnergy;
    PeatEnergyAdd();
}

// Bound to the full test on peatTarget_: a full meter is spent by PeatClick, while any other
// flashes red and opens the panel that offers a charge. A press during the last 0.2 s of filling
// already counts as full.
void GameUIPanel::OnPeatClick() {
    if (GlobalData::level() == 1 && GlobalData::sub_level() == 5 && GameEntry::Platform)
        GameEntry::Platform->OnEventOnce("step15");
    if (RowId() == 5 && yd_mask) yd_mask->SetActive(false);
    if (peatTarget_ < 1) {
        if (engine::ui::Image* flash = red_shanguang.Get()) {
            flash->gameObject()->SetActive(true);
            flash->color = {1, 1, 1, 0};
            // Two yoyo loops fade the flash in and back out, 0.3 s in all, after which it is
            // switched off.
            engine::Tweens::Fade(*flash, 1, kRedFlashSeconds)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetLink(flash->gameObject())
                .OnComplete([ref = engine::Ref<engine::GameObject>(flash->gameObject())] {
                    if (ref) ref->SetActive(false);
                });
        }
        UIManager::Show(PanelKey::ChargePropPanel);
        return;
    }
    PeatClick();
}

// Spends the charge and sends a lightning bolt to the launcher; the ball changes only when the
// bolt's sequence ends, about 1.15 s later (0.3 + 0.3 + 0.15 + 0.4). PrepareChangeBullet goes out
// first and ChangeBullet last. The argument has no effect.
void GameUIPanel::PeatClick(bool /*ret*/) {
    if (peat_GuideHand) peat_GuideHand->SetActive(false);
    Eventcenter::Triggle(EventKey::PrepareChangeBullet);
    Sound(&AudioCenter::ac_宠物音效);
    // Emptied at once and not on arrival, so a second press during the flight finds the meter no
    // longer full.
    currEnergy = 0;
    SetPeatGauge(0);
    ShowPeatGlows(false);

    // The lightning is a world effect: it starts 2 units above the button's
    // world point and flies to the first slot of the launcher.
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    engine::Vec3 from{};
    if (cam && btn_peat) {
        const engine::Vec3 s = btn_peat->transform().position();
        // The depth passed is the camera's distance to the plane z = 0, where the board lies: a
        // camera at z = -10 gives 10.
        from = cam->ScreenToWorldPoint({s.x, s.y, -cam->transform().position().z});
        from.z = 0;
    }
    from.y += kLightningRise;
    const engine::Vec3 to = BulletControl::first_bullet_pos;
    engine::Ref<engine::GameObject> bolt = EffTemplates::Instantiate("eff_shandian_tuowei");
    if (bolt) {
        bolt->transform().SetPosition(from);
        bolt->transform().SetLocalScale({0, 0, 1});
    }
    // Row 5 gives the first ball in kPeatBalls each time, so its tutorial plays out alike; other
    // rows draw one. The index must stay within that array.
    const int index = RowId() == 5 ? 0 : engine::Random::Range(0, 3);
    auto finish = [this, bolt, index] {
        const int32_t id = kPeatBalls[static_cast<size_t>(index)];
        // A ball earned by watching an ad is reported with its place in kPeatBalls (index 2 gives
        // 2003). The flag is then cleared so that one ad is reported once.
        if (GamePlay* play = GamePlay::Instance; play && play->haveWatchPropsAd) {
            if (PlatformComponent* p = GameEntry::Platform) {
                p->SetParam("level", std::to_string(GameService::Instance()->CurStage));
                p->SetParam("prop_id", std::to_string(2001 + index));
                p->OnEvent("game_prop_use");
            }
            play->haveWatchPropsAd = false;
        }
        Sound(&AudioCenter::ac_道具获得);
        Eventcenter::Triggle(EventKey::ChangeBullet, EventArg(id));
        if (bolt) engine::Object::Destroy(bolt.Get());
    };
    // Without the effect the ball is still given, only at once.
    if (!bolt) {
        finish();
        return;
    }
    engine::Transform& t = bolt->transform();
    engine::Sequence seq = engine::Tweens::Sequence();
    seq.Append(engine::Tweens::Scale(t, 1.0f, kLightningGrow))
        .AppendInterval(kLightningWait)
        .Append(engine::Tweens::Move(t, to, kLightningFly))
        .AppendCallback([to] { MCoroutine::start(EffCenter::ScroeEff("eff_shandian_baozha", to, kBurstShown)); })
        .AppendInterval(kLightningLinger)
        .OnComplete(finish)
        .SetLink(bolt.Get());
}

void GameUIPanel::Update() {
    UpdateShot();
    UpdatePeatHint();
}

// While the meter is full on an early stage, the hand is toggled every 2 s, so it shows for 2 s
// and hides for 2 s. The timer keeps its value when the conditions fail, so the first toggle after
// a refill can come sooner.
void GameUIPanel::UpdatePeatHint() {
    if (peatTarget_ < 1 || RowId() > kHandHintLastRow || !peat_GuideHand || !peat_root ||
        !peat_root->activeInHierarchy())
        return;
    peat_GuideTime += engine::Time::deltaTime();
    if (peat_GuideTime < kHandBlinkSeconds) return;
    peat_GuideTime = 0;
    peat_GuideHand->SetActive(!peat_GuideHand->activeSelf());
}
