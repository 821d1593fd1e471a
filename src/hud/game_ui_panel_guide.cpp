// GameUIPanel: aiming fades, tutorial hints, the launcher's labels.
#include "engine/core/game_object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"
#include "src/core/event_payloads.hpp"
#include "src/core/eventcenter.hpp"
#include "src/hud/game_ui_panel.hpp"
#include "src/hud/my_camera.hpp"
#include "src/shooter/bullet_control.hpp"
#include "src/shooter/tween_line.hpp"

namespace {
constexpr float kLowAim = -3;  // a first hit below this is aimed past the meter
constexpr engine::Color kFaded{1, 1, 1, 0.5f};
const engine::Vec3 kArrowTravel{233, -334, 0};
constexpr float kArrowSeconds = 1, kPeatSlideDelay = 0.3f, kPeatSlideSeconds = 1;
}  // namespace

// Switches look and input together, so a faded meter also lets presses through. White replaces
// whatever colour the graphics had, so a tint set on them elsewhere is lost here.
void GameUIPanel::SetPeatTouchable(bool on) {
    peatTouchable_ = on;
    for (auto& g : peat_graph)
        if (g) {
            g->color = on ? engine::Color::White() : kFaded;
            g->raycastTarget = on;
        }
}

void GameUIPanel::SetHeaderColor(engine::Color c) {
    for (auto& g : head_graph)
        if (g) g->color = c;
}

// Called while aiming with the shot's path, and without a payload on release. The meter depends on
// where the path first lands, the header on how high the board's top stands in the view.
void GameUIPanel::ShowPrepareShoot(const EventArg& obj) {
    // Released (no payload): everything back to normal.
    if (!obj.has_value()) {
        SetPeatTouchable(true);
        SetHeaderColor(engine::Color::White());
        return;
    }
    const PrepareData* data = EventRecord<PrepareData>(obj);
    // Point 1 is the end of the path's first stretch. With no such point the height counts as 0,
    // which leaves the meter touchable; a hit at -3.5 fades it, one at exactly -3 does not.
    const float a = data && data->poss.size() >= 2 ? data->poss[1].y : 0;
    SetPeatTouchable(a >= kLowAim);
    bool inTheWay = false;
    if (ts_map_top) {
        engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
        // The board's top is measured from the camera's height, so the test still holds when the
        // camera has moved: a top at 12 with the camera at 5 counts as 7.
        const float camY = cam ? cam->transform().position().y : 0;
        inTheWay = ts_map_top->transform().position().y - camY > MyCamera::save_top;
    }
    SetHeaderColor(inTheWay ? half : engine::Color::White());
}

// Sets up the hints for stages 2 and 3: the swap guide shows on row 3 and is hidden on the others,
// and row 2 gets a sample aiming line, traced by the launcher's own ray cast so that it bends as a
// real shot would.
void GameUIPanel::GameReady() {
    if (ShiftGuide) ShiftGuide->SetActive(RowId() == 3);
    BulletControl* shooter = bulletControl.Get();
    if (RowId() == 2 && shooter && tweenLine && shooter->qiu_bg) {
        const engine::Vec3 from = shooter->qiu_bg->transform().position();
        const std::vector<engine::Vec3> points = shooter->GetRayCastPoss(from, kGuideTarget - from);
        tweenLine->gameObject()->SetActive(true);
        tweenLine->SetPosition(points, false);
    }
    SetBulletTxtPos();
}

void GameUIPanel::HideGuideLine() {
    if (tweenLine && tweenLine->gameObject()->activeSelf()) tweenLine->Hide();
}

// Row 5 introduces the meter: it slides in after 0.3 s and arrives at 1.3 s. Its button stays off
// until then, and the mask's children appear only once there is something to point at.
// InitPeatEnergy starts this row full, so the first press gives a ball.
void GameUIPanel::GameInited() {
    if (RowId() != 5) return;
    if (ydjt)
        engine::Tweens::LocalMove(ydjt->transform(), kArrowTravel, kArrowSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(ydjt.Get());
    if (btn_peat) btn_peat->interactable = false;
    if (!peat_root) return;
    engine::Tweens::LocalMoveX(peat_root->transform(), kPeatHomeX, kPeatSlideSeconds)
        .SetDelay(kPeatSlideDelay)
        .SetLink(peat_root.Get())
        .OnComplete([this] {
            if (yd_mask)
                for (int i = 0; i < yd_mask->transform().childCount(); ++i)
                    yd_mask->transform().GetChild(i)->gameObject()->SetActive(true);
            if (btn_peat) btn_peat->interactable = true;
        });
}

// The ball count, the swap button and the swap guide's button all take one projected point, so
// they stay together at the launcher. Call it again when the anchor or the camera has moved.
void GameUIPanel::SetBulletTxtPos() {
    if (!bulletPos) return;
    const engine::Vec2 p = WorldToPanel(bulletPos->transform().position());
    const engine::Vec3 at{p.x, p.y, 0};
    if (txt_bull_num) txt_bull_num->transform().SetPosition(at);
    if (btn_shift) btn_shift->transform().SetPosition(at);
    // The swap tutorial's button stands over the swap button.
    if (ShiftGuide)
        if (engine::Transform* guide = ShiftGuide->transform().Find("btn_guide_shift")) guide->SetPosition(at);
}

// The guide's button lies over the real swap button, so it raises the swap event itself before the
// guide goes away.
void GameUIPanel::OnGuideShiftClick() {
    Eventcenter::Triggle(EventKey::ShiftBullet);
    if (ShiftGuide) ShiftGuide->SetActive(false);
}
