// GameUIPanel: the combo badge.
#include <algorithm>
#include <string>

#include "engine/tween/tweens.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/text.hpp"
#include "src/hud/game_ui_panel.hpp"

namespace {
constexpr float kPopSeconds = 0.3f;  // the badge shrinks into place from kPopOvershoot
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

float GameUIPanel::ComboScale(int32_t n) {
    return std::min(1.0f + kGrowPerShot * static_cast<float>(std::max(0, n - 2)), kMaxScale);
}

void GameUIPanel::ComboStep() {
    comboCount_ += 1;
    engine::ui::Text* t = txt_combo.Get();
    if (comboCount_ < 2 || !t) return;
    engine::GameObject* go = t->gameObject();
    engine::Transform& tr = go->transform();
    engine::Tweens::Kill(tr);
    engine::Tweens::Kill(t);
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
    tr.SetLocalScale({s * kPopOvershoot, s * kPopOvershoot, 1});
    engine::Tweens::Scale(tr, s, kPopSeconds).SetEase(engine::Ease::OutBack).SetLink(go);
}

void GameUIPanel::ComboBreak() {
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
    engine::Tweens::LocalMoveY(tr, comboHome_.y - kBreakDrop, kBreakSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetLink(go);
    engine::Ref<engine::GameObject> ref = go;
    engine::Tweens::Fade(*t, 0, kBreakSeconds).SetLink(go).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}
