// GameUIPanel: the combo badge, the goal counter's burst.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/hud/game_ui_panel.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"

namespace {
constexpr float kBadgePopSeconds = 0.3f;  // the badge shrinks into place from kPopOvershoot
constexpr float kPopOvershoot = 1.5f;
constexpr float kGrowPerShot = 0.15f;  // scale added by each shot past the second
constexpr float kMaxScale = 1.9f;
constexpr float kBreakSeconds = 0.6f;  // tilting, dropping and fading
constexpr float kBreakTilt = -28;      // degrees
constexpr float kBreakDrop = 70;       // units
const engine::Color kComboColor = engine::Color::FromBytes(255, 214, 70);
const engine::Color kHotColor = engine::Color::FromBytes(255, 110, 60);  // from five in a row
const engine::Color kBrokenColor = engine::Color::FromBytes(150, 150, 160);
constexpr int32_t kHotFrom = 5;
}  // namespace

// Grows in equal steps from the third shot and stops at the cap: 2 gives 1, 5 gives 1 + 0.15 * 3 =
// 1.45, and 8 reaches 1.9, where it stays. The max keeps counts below 2 at scale 1.
float GameUIPanel::ComboScale(int32_t n) {
    return std::min(1.0f + kGrowPerShot * static_cast<float>(std::max(0, n - 2)), kMaxScale);
}

// Counts the shot before looking for the badge, so the count holds even with no text wired; the
// first shot in a row shows nothing. From the second on, the badge is put back to its rest pose
// and popped, since ComboBreak may have left it tilted, lowered and faded.
void GameUIPanel::ComboStep() {
    comboCount_ += 1;
    engine::ui::Text* t = txt_combo.Get();
    if (comboCount_ < 2 || !t) return;
    engine::GameObject* go = t->gameObject();
    engine::Transform& tr = go->transform();
    // ComboBreak runs its tilt and drop on the transform and its fade on the text, so both targets
    // must be cleared. A fade left running would go on to hide the new badge.
    engine::Tweens::Kill(tr);
    engine::Tweens::Kill(t);
    // The rest position is read once, before ComboBreak can have lowered the badge. Reading it at
    // each step could take a half-fallen place for home.
    if (!comboHomeKnown_) {
        comboHome_ = tr.localPosition();
        comboHomeKnown_ = true;
    }
    tr.SetLocalPosition(comboHome_);
    tr.SetLocalRotation(0);
    go->SetActive(true);
    t->color = comboCount_ >= kHotFrom ? kHotColor : kComboColor;
    if (auto* l = go->GetComponent<engine::ui::Localize>()) l->SetFormatArgs({std::to_string(comboCount_)});
    const float s = ComboScale(comboCount_);
    // At five in a row the scale is 1.45, so the badge starts at 1.45 * 1.5 = 2.175 and shrinks to
    // 1.45.
    tr.SetLocalScale({s * kPopOvershoot, s * kPopOvershoot, 1});
    engine::Tweens::Scale(tr, s, kBadgePopSeconds).SetEase(engine::Ease::OutBack).SetLink(go);
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_连击);
}

void GameUIPanel::ComboBreak() {
    // Taken before the count is cleared. A second miss in a row finds the count at 0 and returns
    // early, so a fall already running is not restarted.
    const bool shown = comboCount_ >= 2;
    comboCount_ = 0;
    engine::ui::Text* t = txt_combo.Get();
    if (!shown || !t || !t->gameObject()->activeSelf()) return;
    engine::GameObject* go = t->gameObject();
    engine::Transform& tr = go->transform();
    engine::Tweens::Kill(tr);
    engine::Tweens::Kill(t);
    t->color = kBrokenColor;
    engine::Tweens::LocalRotate(tr, kBreakTilt, kBreakSeconds).SetLink(go);
    engine::Tweens::LocalMoveY(tr, comboHome_.y - kBreakDrop, kBreakSeconds).SetEase(engine::Ease::InQuad).SetLink(go);
    engine::Ref<engine::GameObject> ref = go;
    // The object is switched off only when the fade ends; the tilt and drop last equally long, so
    // they are seen to the end.
    engine::Tweens::Fade(*t, 0, kBreakSeconds).SetLink(go).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

namespace {
constexpr int kSparks = 8;
constexpr float kSparkSize = 30, kRingSize = 90;  // units
constexpr float kSparkReach = 70;                 // units from the icon
constexpr float kBurstSeconds = 0.4f;
constexpr float kIconPunch = 1.35f;  // the icon's scale at arrival, back to 1
}  // namespace

// Punches the goal icon in use and throws a ring and eight stars out from it. The pieces are made
// at the first burst and reused, so a burst that comes early restarts the same pieces. Without an
// active icon nothing happens.
void GameUIPanel::GoalBurst() {
    engine::ui::Image* icons[3] = {img_cat_1_3.Get(), img_cat_2.Get(), img_cat_4.Get()};
    engine::ui::Image* icon = nullptr;
    for (engine::ui::Image* i : icons)
        if (i && i->gameObject()->activeSelf()) icon = i;
    if (!icon) return;
    engine::Transform& it = icon->transform();
    engine::Tweens::Kill(it);
    it.SetLocalScale({kIconPunch, kIconPunch, 1});
    engine::Tweens::Scale(it, 1.0f, kBurstSeconds).SetEase(engine::Ease::OutBack).SetLink(icon->gameObject());

    engine::Transform* parent = it.parent();
    if (!parent) return;
    std::erase_if(goalSparks_, [](const engine::Ref<engine::ui::Image>& r) { return !r; });
    while (static_cast<int>(goalSparks_.size()) < kSparks + 1) {
        // The ring is made first and so takes index 0, which the loop below treats differently
        // from the stars.
        const bool ring = goalSparks_.empty();
        const float size = ring ? kRingSize : kSparkSize;
        engine::GameObject* go = engine::ui::CreateUiObject(ring ? "goal_ring" : "goal_spark", parent, {size, size});
        auto* img = go->AddComponent<engine::ui::Image>();
        img->SetSprite(ring ? "sprites/fx/ring" : "sprites/fx/star_gold");
        img->raycastTarget = false;
        go->SetActive(false);
        goalSparks_.push_back(img);
    }
    // The pieces share the icon's parent, so its local position can be used for them as it is.
    const engine::Vec3 at = it.localPosition();
    for (size_t k = 0; k < goalSparks_.size(); ++k) {
        engine::ui::Image* img = goalSparks_[k].Get();
        engine::GameObject* go = img->gameObject();
        engine::Transform& t = go->transform();
        engine::Tweens::Kill(t);
        engine::Tweens::Kill(img);
        go->SetActive(true);
        t.SetAsLastSibling();
        t.SetLocalPosition(at);
        img->color = engine::Color::White();
        engine::Ref<engine::GameObject> ref = go;
        engine::Tweens::Fade(*img, 0, kBurstSeconds).SetEase(engine::Ease::InQuad).SetLink(go).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
        if (k == 0) {  // the ring widens
            t.SetLocalScale({0.5f, 0.5f, 1});
            engine::Tweens::Scale(t, 1.6f, kBurstSeconds).SetEase(engine::Ease::OutQuad).SetLink(go);
            continue;
        }
        // The stars are spread evenly round the circle: k = 1 flies to the right (angle 0), k = 3
        // a quarter turn on, to 70 units straight above the icon.
        const float a = 6.2831853f * static_cast<float>(k - 1) / kSparks;
        t.SetLocalScale({1, 1, 1});
        engine::Tweens::LocalMove(t, {at.x + kSparkReach * std::cos(a), at.y + kSparkReach * std::sin(a), at.z},
                                  kBurstSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetLink(go);
        engine::Tweens::Scale(t, 0.4f, kBurstSeconds).SetLink(go);
    }
}
