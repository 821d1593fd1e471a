// GameUIPanel: start-up, score and floating texts, stars, goal, balls left, banner, reports.
#include "src/hud/game_ui_panel.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/app/runtime.hpp"
#include "engine/core/trace.hpp"
#include "engine/render/screen.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/number_format.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_rasterizer.hpp"
#include "src/core/event_payloads.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/tools.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/time_stamp_manager.hpp"
#include "src/hud/shots_left_warning.hpp"
#include "src/hud/star_label_layout.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/player_data.hpp"

namespace {
using Handler = std::function<void(const EventArg&)>;
using Action = std::function<void()>;

constexpr float kPopSeconds = 0.5f;   // a floating text grows in
constexpr float kHoldSeconds = 1.0f;  // then waits from its start
constexpr float kRiseSeconds = 0.3f;  // and rises while it fades
constexpr float kRiseUnits = 30;
constexpr float kOutlineUnits = 3;     // the outline's reach beyond the glyphs
constexpr float kTotalLift = 110;      // a shot's total stands this far over its landing point
constexpr float kTotalRiseUnits = 60;  // and rises this far
constexpr float kTotalPopSeconds = 0.25f;
constexpr float kTotalRiseSeconds = 0.5f;
constexpr int kTotalGrowPerScore = 4;  // font size per score of the shot
const engine::Color kTotalColor{1, 0.86f, 0.3f, 1};

// May be null, so callers test it before use.
PlatformComponent* Bridge() { return GameEntry::Platform; }

// Tutorial steps of level 1 sent when the HUD starts, by sub-level 1..7.
constexpr const char* kStartSteps[] = {"step1", "step7", "step10", "step12", "step14", "step17", "step20"};
}  // namespace

// Without a table row this gives 0, which keeps the meter hidden and skips its tutorial in Start.
int GameUIPanel::RowId() const { return mapEntity ? mapEntity->Id : 0; }

// Maps a score to an x on a bar centred on 0: half of star3 lands at 0, star3 itself at the right
// end. A star3 of zero or less also gives the right end, which avoids a division by zero.
float GameUIPanel::MarkerX(int32_t s, int32_t star3) {
    const float ratio = star3 > 0 ? static_cast<float>(s) / static_cast<float>(star3) : 1.0f;
    return std::clamp(ratio, 0.0f, 1.0f) * kStarBarWidth - kStarBarWidth / 2;
}

// Works in two passes, because the label layout needs all three marker positions and text widths
// before it can place any label. The texts are set in the first pass so that their measured widths
// are the final ones.
void GameUIPanel::PlaceStarMarkers() {
    if (!mapEntity) return;
    const int32_t s[3] = {mapEntity->Star1, mapEntity->Star2, mapEntity->Star3};
    engine::GameObject* markers[3] = {obj_star_1.Get(), obj_star_2.Get(), obj_star_3.Get()};
    engine::ui::Text* texts[3] = {txt_star_1.Get(), txt_star_2.Get(), txt_star_3.Get()};
    std::array<float, 3> x{}, width{};
    for (int k = 0; k < 3; ++k) {
        x[k] = MarkerX(s[k], mapEntity->Star3);
        if (markers[k]) {
            engine::Vec3 p = markers[k]->transform().localPosition();
            markers[k]->transform().SetLocalPosition({x[k], p.y, p.z});
        }
        if (texts[k]) {
            texts[k]->SetText(engine::ui::FormatN0(s[k]));
            width[k] = texts[k]->PreferredSize().x;
        }
    }
    const std::array<StarLabelSpot, 3> spots = LayOutStarLabels(x, width, kStarLabelGap);
    for (int k = 0; k < 3; ++k) {
        if (!texts[k]) continue;
        engine::Vec3 p = texts[k]->transform().localPosition();
        // The layout answers in bar coordinates, while a label is positioned relative to its
        // marker, hence the subtraction of x[k]. A label moved 10 units right of its marker gets
        // local x 10.
        texts[k]->transform().SetLocalPosition({spots[k].x - x[k], spots[k].above ? kStarLabelDy : -kStarLabelDy, p.z});
    }
}

// The table row and the score record come first, since the goal icons, Refresh and the star
// markers read them. The handlers are added before the later steps, and the start report goes out
// near the end.
void GameUIPanel::Start() {
    mapEntity = LevelManager::GetCurrentMapData();
    if (!GlobalData::leveldata) {
        // A stage entered without the start dialog (tests, tools) scores into a fresh record.
        GlobalData::leveldata = std::make_shared<OneLevel>();
        GlobalData::leveldata->level = GlobalData::level();
        GlobalData::leveldata->sub_level = GlobalData::sub_level();
    }
    SetSaveArea();
    SetTargetImage();

    AddEvent(EventKey::RefreshHeader, Action([this] { Refresh(); }));
    AddEvent(EventKey::ShowScore, Handler([this](const EventArg& a) { ShowScore(a); }));
    AddEvent(EventKey::ShowText, Handler([this](const EventArg& a) { ShowText(a); }));
    AddEvent(EventKey::BullNumChange, Handler([this](const EventArg& a) { BullNumChange(a); }));
    AddEvent(EventKey::HideGuideLine, Action([this] { HideGuideLine(); }));
    AddEvent(EventKey::CatNumAddOne, Action([this] { CatNumAddOne(); }));
    // Opens a new tally for the shot before the combo and the meter react, so scores raised from
    // here on are added to this shot and not to the previous one.
    AddEvent(EventKey::PeatEnergyAdd, Action([this] {
                 OpenShot();
                 ComboStep();
                 PeatEnergyAdd();
             }));
    // Ends the running tally first, so its total floats away and later scores no longer count
    // towards it.
    AddEvent(EventKey::PeatEnergyClean, Action([this] {
                 CloseShot();
                 ComboBreak();
                 PeatEnergyClean();
             }));
    AddEvent(EventKey::GameInited, Action([this] { GameInited(); }));
    AddEvent(EventKey::GameCompleted_UpCamera, Action([this] { GameCompleted(); }));
    AddEvent(EventKey::PrepareShoot, Handler([this](const EventArg& a) { ShowPrepareShoot(a); }));
    AddEvent(EventKey::INITMAP, Handler([this](const EventArg& a) { InitPeat(a); }));
    AddEvent(EventKey::HECAI, Action([this] { Hecai(); }));
    AddEvent(EventKey::ChargePeatEnergy, Action([this] { ChargePeatEnergy(); }));
    AddEvent(EventKey::GameReady, Action([this] { GameReady(); }));
    Refresh();

    if (txt_level)
        txt_level->SetText(std::to_string(GlobalData::level()) + "/" + std::to_string(GlobalData::sub_level()));
    if (btn_shift) btn_shift->onClick.AddListener([] { Eventcenter::Triggle(EventKey::ShiftBullet); });

    PlaceStarMarkers();

    if (btn_peat) btn_peat->onClick.AddListener([this] { OnPeatClick(); });
    // The home height is read here, before the tutorial branch moves the meter; that branch
    // changes only x, so the stored y holds in both cases.
    if (peat_root) {
        peat_root->SetActive(RowId() > 4);
        peatHomeY_ = peat_root->transform().localPosition().y;
    }
    if (RowId() == 5) {
        // The meter tutorial: the meter waits off screen behind the tutorial mask.
        if (peat_root) {
            engine::Vec3 p = peat_root->transform().localPosition();
            peat_root->transform().SetLocalPosition({kPeatHiddenX, p.y, p.z});
        }
        // The mask itself is switched on but its children are switched off, so none of its hints
        // shows yet.
        if (yd_mask) {
            yd_mask->SetActive(true);
            for (int i = 0; i < yd_mask->transform().childCount(); ++i)
                yd_mask->transform().GetChild(i)->gameObject()->SetActive(false);
        }
    }
    InitPeatEnergy();

    ts_map_top = engine::GameObject::Find(kMapTopPath);
    if (Bridge() && Bridge()->IsIphoneX())
        if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetOffsetMax({0, -kNotchOffset});

    // The pool and the reservations are emptied together, so the panel starts with no idle texts
    // and no places taken.
    ScoreTextPool.clear();
    floats_.Clear();
    if (Bridge()) Bridge()->InitBanner();
    SetBannerColor();
    OnEvent();
    TimeStampManager::AddTimeStamp("game_start");
    // The range check also guards the array index: sub-level 3 reads entry 2, "step10", while
    // sub-level 8 sends nothing.
    if (GlobalData::level() == 1 && GlobalData::sub_level() >= 1 && GlobalData::sub_level() <= 7 && Bridge())
        Bridge()->OnEventOnce(kStartSteps[GlobalData::sub_level() - 1]);
}

void GameUIPanel::SetSaveArea() {
    engine::Transform* root = transform().Find("root_save");
    if (!root) return;
    const engine::Rect safe = engine::Screen::safeArea();
    Tools::ApplySafeArea(root->gameObject()->GetComponent<engine::ui::RectTransform>(), safe);
    // The header's picture reaches up behind a notch; its contents stay below it.
    auto* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    // The gap above the safe area is in screen pixels, and dividing by the canvas scale turns it
    // into canvas units. With a screen 2400 high, a safe area ending at 2300 and a scale of 2, the
    // header's top edge moves up by 50. A scale of zero is skipped, as it cannot be divided by.
    if (Banner && canvas && canvas->scaleFactor() > 0) {
        const float inset =
            (static_cast<float>(engine::Screen::height()) - (safe.y + safe.height)) / canvas->scaleFactor();
        Banner->rectTransform()->SetOffsetMax({0, std::max(0.0f, inset)});
    }
}

void GameUIPanel::SetTargetImage() {
    const int g = mapEntity ? mapEntity->GType : 0;
    if (img_cat_1_3) img_cat_1_3->gameObject()->SetActive(g == 1 || g == 3);
    if (img_cat_2) img_cat_2->gameObject()->SetActive(g == 2);
    if (img_cat_4) img_cat_4->gameObject()->SetActive(g == 4);
}

void GameUIPanel::SetBannerColor() {
    if (!Banner || BannerColor.empty()) return;
    const int n = static_cast<int>(BannerColor.size());
    // Levels repeat in a cycle of five, which is then wrapped to the number of colours: with five
    // colours level 7 takes index 1, with three colours level 5 takes index 4 % 3 = 1. Adding n
    // before the last modulo keeps the index from going negative for a level below 1.
    const int i = ((GlobalData::level() - 1) % 5 % n + n) % n;
    Banner->color = BannerColor[static_cast<size_t>(i)];
}

// Reports the start of a stage with the active boosts as a comma-separated list and their count.
// With the first and third active, buff_id is "1001,1003" and buff_num is "2"; with none, they are
// empty and "0". The parameters are set before the event is sent.
void GameUIPanel::OnEvent() {
    PlatformComponent* p = Bridge();
    if (!p) return;
    std::vector<std::string> codes;
    if (GlobalData::one_more_bullet) codes.emplace_back("1001");
    if (GlobalData::line_renderer) codes.emplace_back("1002");
    if (GlobalData::other_three_bullet) codes.emplace_back("1003");
    std::string joined;
    for (const std::string& c : codes) joined += (joined.empty() ? "" : ",") + c;
    p->SetParam("level", std::to_string(GameService::Instance()->CurStage));
    p->SetParam("buff_id", joined);
    p->SetParam("buff_num", std::to_string(codes.size()));
    p->OnEvent("game_start");
}

// Redraws from the stored score and cat count without changing either, so it may be called at any
// time. A missing record counts as score 0, and a missing third-star threshold leaves the bar
// empty.
void GameUIPanel::Refresh() {
    const int32_t score = GlobalData::leveldata ? GlobalData::leveldata->score : 0;
    if (txt_cat) txt_cat->SetText(engine::ui::Format("{0}/{1}", catnum, mapEntity ? mapEntity->GNum : 0));
    if (txt_score) txt_score->SetText(engine::ui::FormatN0(score));
    if (slider_star) {
        const int32_t star3 = mapEntity ? mapEntity->Star3 : 0;
        // Set without notifying, so that drawing the score does not run the slider's change
        // listeners.
        slider_star->SetValueWithoutNotify(star3 > 0 ? static_cast<float>(score) / static_cast<float>(star3) : 0.0f);
    }
}

// The score is added before anything is drawn, so Refresh and SetStars see the new value, and it
// counts even when no text can be spawned. The text is filled in before PlaceFloat, which measures
// it, and FloatText comes after that, because its rise starts from the reserved place.
void GameUIPanel::ShowScore(const EventArg& obj) {
    const ShowScoreData* data = EventRecord<ShowScoreData>(obj);
    if (!data || !GlobalData::leveldata) return;
    GlobalData::leveldata->score += data->num;
    const engine::Vec2 at = WorldToPanel(data->pos);
    engine::GameObject* go = SpawnScoreText();
    if (go) {
        if (auto* t = go->GetComponent<engine::ui::Text>()) {
            const ScoreFont& f = GetFont(data->id);
            t->SetText(std::to_string(data->num));
            t->font = f.face;
            t->outline.color = f.outline;
            t->fontSize = kScoreFontSize;
            // A pooled text comes back faded to alpha 0 and perhaps in another colour, so the
            // colour is set again on each use.
            t->color = engine::Color::White();
        }
        PlaceFloat(go, at, kRiseUnits);
    }
    Refresh();
    if (go) FloatText(go);
    SetStars();
    AddToShot(data->num, data->id, at);
    engine::Trace::Write("hud_score", {{"score", GlobalData::leveldata->score}, {"num", data->num}, {"id", data->id}});
}

// Shows a message in the same way as a score, but leaves the score, the stars and the shot's tally
// alone.
void GameUIPanel::ShowText(const EventArg& obj) {
    const ShowScoreData* data = EventRecord<ShowScoreData>(obj);
    if (!data) return;
    engine::GameObject* go = SpawnScoreText();
    if (!go) return;
    if (auto* t = go->GetComponent<engine::ui::Text>()) {
        t->SetText(data->text);
        t->font = GetFont(0).face;
        t->outline.color = GetFont(0).outline;
        t->color = {0, 1, 0, 1};
        t->fontSize = kTextFontSize;
    }
    PlaceFloat(go, WorldToPanel(data->pos), kRiseUnits);
    Refresh();
    FloatText(go);
}

// Moves the text to a free place near a screen point. An empty reserve means the text is measured
// as it stands, with the outline added on both sides; a caller whose text will grow passes a
// larger size instead.
void GameUIPanel::PlaceFloat(engine::GameObject* go, engine::Vec2 at, float rise, float lift, engine::Vec2 reserve) {
    engine::Transform& tr = go->transform();
    // Setting the world position and reading back the local one converts the point into the
    // panel's units, in which the places are reserved.
    tr.SetPosition({at.x, at.y, 0});
    const engine::Vec3 local = tr.localPosition();
    engine::Vec2 size = reserve;
    auto* t = go->GetComponent<engine::ui::Text>();
    if (t && size.x <= 0) {
        const engine::ui::LineBox box = engine::ui::TextRasterizer::Measure(t->text, t->font, t->fontSize);
        size = {static_cast<float>(box.width) + 2 * kOutlineUnits, static_cast<float>(box.height) + 2 * kOutlineUnits};
    }
    if (t) t->rectTransform()->sizeDelta = size;
    if (auto* panel = GetComponent<engine::ui::RectTransform>()) {
        engine::Rect bounds = panel->rect();
        if (Banner) {  // below the header
            engine::Vec2 corners[4];
            Banner->rectTransform()->GetWorldCorners(corners);
            // The header's lower edge is brought into the panel's space to serve as the top of the
            // allowed area. If the header leaves no height, the bounds are empty and places are
            // sought anywhere.
            const float bottom = transform().InverseTransformPoint({corners[0].x, corners[0].y, 0}).y;
            bounds.height = std::max(0.0f, bottom - bounds.y);
        }
        floats_.SetBounds(bounds);
    }
    const engine::Vec2 c = floats_.Place(go, {local.x, local.y + lift}, size, rise);
    tr.SetLocalPosition({c.x, c.y, local.z});
}

// Closing first sends off a total that is still showing, so that it does not go on growing with
// the new shot's scores.
void GameUIPanel::OpenShot() {
    CloseShot();
    shotOpen_ = true;
    shotTotal_ = shotScores_ = 0;
    shotQuiet_ = 0;
}

// Keeps the running sum of one shot. The first score only notes its place and tile id, as a total
// would just repeat it; the second creates the total's text and later ones update it. Scores of
// 16, 18 and 20 show no total, then 34, then 54.
void GameUIPanel::AddToShot(int32_t num, int32_t id, engine::Vec2 at) {
    if (!shotOpen_) return;
    shotTotal_ += num;
    shotScores_ += 1;
    shotQuiet_ = 0;
    if (shotScores_ == 1) {
        shotAt_ = at;
        shotId_ = id;
        return;
    }
    const ScoreFont& f = GetFont(shotId_);
    // True when the total has no text yet, which is what decides below whether a place is reserved
    // and the pop is played.
    const bool fresh = !shotText_;
    if (fresh) shotText_ = SpawnScoreText();
    engine::GameObject* go = shotText_.Get();
    auto* t = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    if (!t) return;
    t->SetText(engine::ui::FormatN0(shotTotal_));
    t->font = f.face;
    t->outline.color = f.outline;
    t->color = kTotalColor;
    // The second score gives the smallest size and each further one adds 4, so the fifth is 12
    // larger, up to the maximum.
    t->fontSize = std::min(kShotTotalMinSize + kTotalGrowPerScore * (shotScores_ - 2), kShotTotalMaxSize);
    // From here on runs once per total: later scores change the text and size but keep its place,
    // so it neither jumps nor pops again.
    if (!fresh) return;
    // Room for the largest total it may grow to.
    const engine::ui::LineBox box = engine::ui::TextRasterizer::Measure("00,000", f.face, kShotTotalMaxSize);
    // Measured at the largest font size with five digits and a separator, so that the growing
    // total stays within its reservation.
    const engine::Vec2 reserve{static_cast<float>(box.width) + 2 * kOutlineUnits,
                               static_cast<float>(box.height) + 2 * kOutlineUnits};
    PlaceFloat(go, shotAt_, kTotalRiseUnits, kTotalLift, reserve);
    engine::Transform& tr = go->transform();
    tr.SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(tr, 1.0f, kTotalPopSeconds).SetLink(go, engine::LinkBehaviour::KillOnDisable);
}

// Ends the tally and lets its total rise and fade. Calling it with no shot open or no total
// showing does no harm, so OpenShot, the quiet timer and the clean event may each call it.
void GameUIPanel::CloseShot() {
    shotOpen_ = false;
    // The text is detached from shotText_ before it animates, so the next shot spawns its own
    // while this one is still fading.
    engine::Ref<engine::GameObject> ref = shotText_;
    shotText_ = nullptr;
    engine::GameObject* go = ref.Get();
    if (!go) return;
    engine::Transform& tr = go->transform();
    engine::Tweens::LocalMoveY(tr, tr.localPosition().y + kTotalRiseUnits, kTotalRiseSeconds)
        .SetLink(go, engine::LinkBehaviour::KillOnDisable);
    // The text returns to the pool once it has faded. Without a Text there is nothing to fade, so
    // it goes back at once.
    if (auto* text = go->GetComponent<engine::ui::Text>())
        engine::Tweens::Fade(*text, 0, kTotalRiseSeconds)
            .SetLink(go, engine::LinkBehaviour::KillOnDisable)
            .OnComplete([this, ref] { DeSpawnScoreText(ref.Get()); });
    else DeSpawnScoreText(go);
}

// The quiet time counts only after a first score and each new score sets it back to zero, so the
// total closes after a pause in the scoring, not at a fixed time after the shot.
void GameUIPanel::UpdateShot() {
    if (!shotOpen_ || shotScores_ == 0) return;
    shotQuiet_ += engine::Time::deltaTime();
    if (shotQuiet_ >= kShotQuietSeconds) CloseShot();
}

void GameUIPanel::FloatText(engine::GameObject* go) {
    engine::Transform& t = go->transform();
    t.SetLocalScale({0, 0, 1});
    // The tweens end when the text is switched off, so a text taken from the pool again does not
    // carry on with an old animation.
    engine::Tweens::Scale(t, 1.0f, kPopSeconds).SetLink(go, engine::LinkBehaviour::KillOnDisable);
    // The target height is fixed now, from the current local position, so the text has to be in
    // its reserved place already.
    engine::Tweens::LocalMoveY(t, t.localPosition().y + kRiseUnits, kRiseSeconds)
        .SetDelay(kHoldSeconds)
        .SetLink(go, engine::LinkBehaviour::KillOnDisable);
    auto* text = go->GetComponent<engine::ui::Text>();
    if (!text) return;
    // A Ref is held across the delay, so a text destroyed meanwhile reads as null, which
    // DeSpawnScoreText ignores.
    engine::Ref<engine::GameObject> ref = go;
    engine::Tweens::Fade(*text, 0, kRiseSeconds)
        .SetDelay(kHoldSeconds)
        .SetLink(go, engine::LinkBehaviour::KillOnDisable)
        .OnComplete([this, ref] { DeSpawnScoreText(ref.Get()); });
}

// Uses the panel's own camera when one is set and otherwise the main one; with neither, the point
// falls back to (0, 0).
engine::Vec2 GameUIPanel::WorldToPanel(engine::Vec3 world) const {
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    if (!cam) return {};
    const engine::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};  // the canvas's world space is screen pixels
}

// Awards each star whose threshold has been reached and whose flag is not yet set, so a star plays
// its animation and sound once per record. One large score can award several: with thresholds 100,
// 200 and 300, going from 90 to 210 gives the first two in one call.
void GameUIPanel::SetStars() {
    if (!mapEntity || !GlobalData::leveldata) return;
    OneLevel& rec = *GlobalData::leveldata;
    const int32_t s[3] = {mapEntity->Star1, mapEntity->Star2, mapEntity->Star3};
    bool* flags[3] = {&rec.star_1, &rec.star_2, &rec.star_3};
    engine::ui::Image* imgs[3] = {img_star_1.Get(), img_star_2.Get(), img_star_3.Get()};
    for (int k = 0; k < 3; ++k) {
        if (rec.score < s[k] || *flags[k]) continue;
        *flags[k] = true;
        Tools::StarAni(imgs[k]);
        if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_获得星星1);
    }
}

// Counts one more cat and updates the goal text directly, without a full Refresh, as the score is
// unchanged.
void GameUIPanel::CatNumAddOne() {
    catnum += 1;
    GoalBurst();
    if (txt_cat) txt_cat->SetText(engine::ui::Format("{0}/{1}", catnum, mapEntity ? mapEntity->GNum : 0));
}

void GameUIPanel::BullNumChange(const EventArg& obj) {
    // A payload of another type gives null, and the event is then ignored, leaving the last count
    // on show.
    if (const int32_t* n = EventArgAs<int32_t>(obj)) {
        if (txt_bull_num) txt_bull_num->SetText(std::to_string(*n));
        if (shotsWarning) shotsWarning->SetShots(*n);
    }
}

void GameUIPanel::GameCompleted() { gameObject()->SetActive(false); }

// Hands out the text that has been idle longest and creates one only when the pool is empty.
// Entries whose object has been destroyed are dropped first, so the front entry can be used. The
// text still carries the look of its last use, which the caller must overwrite.
engine::GameObject* GameUIPanel::SpawnScoreText() {
    std::erase_if(ScoreTextPool, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    engine::GameObject* go = nullptr;
    if (!ScoreTextPool.empty()) {
        go = ScoreTextPool.front().Get();
        ScoreTextPool.erase(ScoreTextPool.begin());
    } else {
        go = engine::Resources::Instantiate(go_score_item, &transform());
        if (!go) return nullptr;
    }
    go->SetActive(true);
    return go;
}

// Frees the reserved place as well, so that new texts can use it straight away.
void GameUIPanel::DeSpawnScoreText(engine::GameObject* tmp) {
    if (!tmp) return;
    floats_.Release(tmp);
    tmp->SetActive(false);
    // The search keeps a text returned twice from entering the pool twice, which would hand the
    // same object to two scores at once.
    if (std::find(ScoreTextPool.begin(), ScoreTextPool.end(), engine::Ref<engine::GameObject>(tmp)) ==
        ScoreTextPool.end())
        ScoreTextPool.push_back(tmp);
}

// The id is used as an index into fonts, and one outside the range takes the first entry. The
// fallback is static because a reference is returned and must outlive the call.
const ScoreFont& GameUIPanel::GetFont(int id) const {
    static const ScoreFont fallback;
    if (fonts.empty()) return fallback;
    if (id < 0 || id >= static_cast<int>(fonts.size())) return fonts.front();
    return fonts[static_cast<size_t>(id)];
}
