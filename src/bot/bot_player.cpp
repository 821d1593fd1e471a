#include "src/bot/bot_player.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_log.hpp"
#include "engine/platform/script_click.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/extention.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/game_service.hpp"
#include "src/meta/intro_cards.hpp"
#include "src/play/game_play.hpp"
#include "src/shooter/bullet_control.hpp"
#include "src/shooter/shooter_script.hpp"
#include "src/shooter/shot_press.hpp"

BotPlayer* BotPlayer::Instance = nullptr;

namespace {
constexpr const char* kPlayerCeilingName = "top";
constexpr double kBotStraightUp = 90;
constexpr int kPanelLookFrames = 6;   // how often a waiting bot looks for panels
constexpr int kBlockedFrames = 30;    // a shooter held up this long may be waiting for a panel
constexpr float kStillPixels = 0.5f;  // a button that moved less between looks stands still

// Buttons a player would press, by the end of their path.
constexpr const char* kTutorialOk = "XSYD_1_Panel/trans_root/btn_ok";
constexpr const char* kRateClose = "RatePanel/trans_root/btn_close";
constexpr const char* kOfferOk = "NoBulletPanel/trans_root/btn_ok";
constexpr const char* kOfferClose = "NoBulletPanel/trans_root/btn_close";
constexpr const char* kFailedClose = "FailedPanel/trans_root/btn_close";
constexpr const char* kSuccessBack = "SuccessPanel/trans_root/btn_back";
constexpr const char* kIntroCardOk = "IntroCardPanel/trans_root/btn_ok";  // before the stage (--intro-cards)
constexpr const char* kMeterLesson = "yd_mask";  // the charge meter's lesson (the row with Id 5)
constexpr const char* kMeterButton = "btn_peat";
constexpr const char* kSwapLesson = "ShiftGuide/btn_guide_shift";  // the swap lesson (the row with Id 3)

constexpr int32_t kBotHandler = 0x0B07;  // the bot's handler id on the bus

int BotCountGoal(const engine::Tilemap& map) {
    int n = 0;
    for (engine::Vec3Int c : map.GetUsedCells())
        if (TileCenter::IsCat(Extention::TileId(map, c).value_or(0))) ++n;
    return n;
}
}  // namespace

BotPlayer* BotPlayer::Install(const Options& options) {
    auto* go = engine::GameObject::Create("Bot");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* bot = go->AddComponent<BotPlayer>();
    bot->options = options;
    bot->installedAt_ = engine::Runtime::Current().gameTime();
    bot->brain_ = std::make_unique<BotBrain>(options.skill, options.seed);
    Instance = bot;
    RegisterCommands();
    // Ahead of the runner's hook in the same slot: presses made here are
    // taken with this frame's input, as a script step's are.
    bot->hook_ = engine::Runtime::Current().AddHook(engine::HookSlot::RunnerInput, [](float, float) {
        if (Instance) Instance->Frame();
    });
    // Watching (outside the game, so a replay without the bot traces the same)
    // and ahead of every handler: the bot reads a shot's end while the board
    // is still as the shot met it.
    Eventcenter::Watch(
        EventKey::ShootOver, kBotHandler,
        [](const EventArg& a) {
            if (Instance) Instance->OnShootOver(a);
        },
        go);
    Eventcenter::Watch(
        EventKey::ShowScore, kBotHandler,
        [](const EventArg& a) {
            if (!Instance) return;
            if (const ShowScoreData* d = EventRecord<ShowScoreData>(a)) Instance->score_ += d->num;
        },
        go);
    Eventcenter::Watch(
        EventKey::GameCompleted_UpCamera, kBotHandler,
        [](const EventArg&) {
            if (Instance) Instance->bonusOver_ = true;
        },
        go);
    return bot;
}

void BotPlayer::RegisterCommands() {
    engine::InputLog::RegisterCommand(kQuitCommand, [](const nlohmann::json&) { engine::Runtime::Current().Quit(); });
}

void BotPlayer::Start() { board_ = std::make_unique<BotBoard>(); }

void BotPlayer::OnDestroy() {
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(hook_);
    for (EventKey key : {EventKey::ShootOver, EventKey::ShowScore, EventKey::GameCompleted_UpCamera})
        Eventcenter::Unwatch(key, kBotHandler);
    if (Instance == this) Instance = nullptr;
}

void BotPlayer::OnShootOver(const EventArg& arg) {
    actualCell_.reset();
    GamePlay* play = GamePlay::Instance;
    const OverShootData* data = EventRecord<OverShootData>(arg);
    if (!play || !play->map || !data) return;
    engine::GameObject* target = data->target.Get();
    if (!target || TileCenter::IsFeiBiao(data->id)) return;
    const engine::Vec3 pos{data->pos.x, data->pos.y, 0};
    const engine::Vec3 point = target->name == kPlayerCeilingName ? data->contacts : target->transform().position();
    actualCell_ = Extention::NearstEmptySavePos(*play->map, pos, point, play->MapType());
}

void BotPlayer::Frame() {
    if (finished_ || !board_) return;
    ++frames_;
    seconds_ = engine::Runtime::Current().gameTime() - installedAt_;
    if (releaseAt_) {
        engine::Input::PointerUp(*releaseAt_);
        releaseAt_.reset();
        return;
    }
    if (successClosed_) {
        // The success panel leads back to the map; the level is over.
        if (!GamePlay::Instance || seconds_ - successClosedAt_ > kPanelPatience) Finish("won");
        return;
    }
    if (result_ == "lost") {
        Finish("lost");
        return;
    }
    if (seconds_ > kMaxGameSeconds) {
        Finish("timeout");
        return;
    }
    GamePlay* play = GamePlay::Instance;
    BulletControl* shooter = BulletControl::Instance;
    if (!play && IntroCards::enabled && Tap(kIntroCardOk)) return;
    if (!play || !shooter || !play->map || !play->mapEntity) return;
    if (!started_) {
        if (play->map->GetUsedCellCount() == 0) return;  // the board is not painted yet
        started_ = true;
        stageLevel_ = play->CurLevel;
        stageSub_ = play->CurSubLevel;
        goalTotal_ = BotCountGoal(*play->map);
        const TbLevel::Row& row = play->mapEntity;
        bullets_ = row->Bullet;
        star1_ = row->Star1;
        star2_ = row->Star2;
        star3_ = row->Star3;
        gtype_ = row->GType;
        gnum_ = row->GNum;
    }
    if (GameService::Instance()->IsFinish) {
        if (goalLeft_ < 0) {  // the winning routine has not removed anything yet
            CheckPrediction();
            goalLeft_ = BotCountGoal(*play->map);
            gems_ = play->zuanshi_num;
            shotsLeft_ = shooter->BallCount;
        }
        if (!bonusOver_) return;
        if (waitingSince_ < 0) waitingSince_ = seconds_;
        if (ClickPanels(false)) return;
        if (seconds_ - waitingSince_ > kPanelPatience) Finish("won");  // a scene without panels
        return;
    }
    if (!ShotPress::Accepting(*shooter)) {
        if (!shooter->awaiting_next && ShotPress::Unservable(*shooter)) {
            if (waitingSince_ < 0) {
                CheckPrediction();
                waitingSince_ = seconds_;
            }
            if (ClickPanels(false)) return;
            if (seconds_ - waitingSince_ > kPanelPatience) {  // no offer came: a scene without panels
                goalLeft_ = BotCountGoal(*play->map);
                gems_ = play->zuanshi_num;
                Finish("lost");
            }
            return;
        }
        // Not while a shot flies or resolves: only a shooter held up for a
        // while may be waiting for a panel (the first tutorial hint).
        if (shooter->awaiting_next) blockedFrames_ = 0;
        else if (++blockedFrames_ > kBlockedFrames) ClickPanels(false);
        return;
    }
    blockedFrames_ = 0;
    waitingSince_ = -1;
    CheckPrediction();
    Decide();
}

void BotPlayer::CheckPrediction() {
    if (!predicted_) return;
    GamePlay* play = GamePlay::Instance;
    const BotBrain::Choice p = *predicted_;
    predicted_.reset();
    if (!play || !play->map) return;
    ++predictions_;
    const bool plain = !TileCenter::IsFeiBiao(p.id);
    if (plain && actualCell_) {
        ++cellChecks_;
        if (*actualCell_ == p.landing.cell) ++cellMatches_;
    }
    actualCell_.reset();
    // The board after the shot: the same cells with the same tiles, but for
    // question marks, whose colour is drawn when revealed.
    const std::vector<engine::Vec3Int> real = play->map->GetUsedCells();
    bool same = real.size() == p.outcome.after.size();
    for (size_t i = 0; same && i < real.size(); ++i) {
        const auto& [cell, id] = p.outcome.after[i];
        same = real[i] == cell && (id == TileCenter::ID_问号 || Extention::TileId(*play->map, cell) == id);
    }
    if (same) ++boardMatches_;
}

void BotPlayer::Decide() {
    GamePlay& play = *GamePlay::Instance;
    BulletControl& shooter = *BulletControl::Instance;
    // Something covering the launcher (a panel) holds the choice back.
    if (engine::Vec2 probe; BotAim::PressFor(shooter, kBotStraightUp, probe) && !ShotPress::Reaches(shooter, probe)) {
        // The charge meter's lesson covers the board until the meter is pressed.
        const engine::GameObject* cover = engine::ui::EventSystem::RaycastTop(probe);
        ClickPanels(cover && cover->name == kMeterLesson);
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    board_->Load(*play.map, play.map_钻石.Get(), play.MapType(), gtype_, gnum_, play.zuanshi_num, play.combo);
    std::vector<int32_t> balls{shooter.Bullets().front()->id};
    const bool mayShift = shooter.can_shift && shooter.Bullets().size() >= 2 && shooter.Bullets()[1] && !swapped_ &&
                          !GameService::Instance()->IsFinish;
    if (mayShift && brain_->SeesSwap() && shooter.Bullets()[1]->id != balls.front())
        balls.push_back(shooter.Bullets()[1]->id);
    BotAim::Options aim;
    for (int32_t id : balls) {
        aim.rainbow = aim.rainbow || TileCenter::IsCaiQiu(id);
        aim.dart = aim.dart || TileCenter::IsFeiBiao(id);
    }
    const std::vector<BotAim::Candidate> candidates = BotAim::Sweep(shooter, play, aim);
    BotBrain::Choice choice = brain_->Choose(*board_, candidates, balls, brain_->SeesBounces());
    thinkSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (choice.valid && choice.ball == 1) {
        // As a script's swap: through the input log, so a replay of the run swaps too.
        engine::InputLog::Command(ShooterScript::kSwapCommand);
        swapped_ = true;
        ++swaps_;
        return;
    }
    double angle = choice.valid ? brain_->Aim(choice.angle) : kBotStraightUp;
    engine::Vec2 press;
    if (!BotAim::PressFor(shooter, angle, press) && !BotAim::PressFor(shooter, angle = kBotStraightUp, press)) return;
    if (!ShotPress::Reaches(shooter, press)) {  // something covers the launcher: a panel?
        ClickPanels(false);
        return;
    }
    if (choice.valid) {
        // What this very press will do (the aim may have strayed from the choice).
        const engine::Vec3 d = ShotPress::AimedDirection(ShotPress::Origin(shooter), press);
        if (TileCenter::IsFeiBiao(choice.id)) {
            GameService& service = *GameService::Instance();
            service.BulletPos = ShotPress::Origin(shooter).xy();
            service.BulletDirction = d;
            choice.landing.dartLine = Extention::GetFeiBiaoLine(*play.map, {});
        } else {
            choice.landing = BotAim::LandingOf(shooter, play, d, TileCenter::IsCaiQiu(choice.id), &choice.bounce);
        }
        choice.outcome = board_->Resolve(choice.landing, choice.id);
        if (std::getenv("HEXPOP_BOT_DEBUG"))
            std::fprintf(stderr,
                         "bot: shot %d ball %d angle %.2f bounce %d cell (%d,%d) value %.1f erased %d fallen %d goal "
                         "%d gems %d won %d cands %zu\n",
                         shots_ + 1, choice.id, angle, choice.bounce, choice.landing.cell.x, choice.landing.cell.y,
                         choice.value, choice.outcome.erased, choice.outcome.fallen, choice.outcome.goalItems,
                         choice.outcome.gems, choice.outcome.won, candidates.size());
        predicted_ = choice;
        if (choice.bounce) ++bounces_;
    }
    engine::Input::PointerDown(press);
    releaseAt_ = press;
    ++shots_;
    swapped_ = false;
}

bool BotPlayer::Tap(const char* path) {
    engine::GameObject* target = engine::ScriptClick::FindTarget(path);
    auto* rect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) {
        seen_.erase(path);
        return false;
    }
    engine::Vec2 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vec2 at = (corners[0] + corners[2]) * 0.5f;
    // A button still moving (a panel popping in) is tapped once it stands still.
    auto it = seen_.find(path);
    if (it == seen_.end() || (it->second - at).Length() > kStillPixels) {
        seen_[path] = at;
        return false;
    }
    seen_.erase(it);
    engine::Input::PointerDown(at);
    releaseAt_ = at;
    return true;
}

bool BotPlayer::ClickPanels(bool meterLesson) {
    if (frames_ < nextPanelLook_) return false;
    nextPanelLook_ = frames_ + kPanelLookFrames;
    if (Tap(kTutorialOk) || Tap(kRateClose) || Tap(kSwapLesson)) return true;
    if (meterLesson) return Tap(kMeterButton);
    if (offersTaken_ < options.offers) {
        if (Tap(kOfferOk)) {
            ++offersTaken_;
            waitingSince_ = -1;
            return true;
        }
    } else if (!offerDeclined_ && Tap(kOfferClose)) {
        // Giving up fades the offer out while its button stands still: one tap.
        ++offersDeclined_;
        offerDeclined_ = true;
        return true;
    }
    if (Tap(kFailedClose)) {
        GamePlay* play = GamePlay::Instance;
        if (play && play->map) {
            goalLeft_ = BotCountGoal(*play->map);
            gems_ = play->zuanshi_num;
        }
        result_ = "lost";  // decided: the run ends in the next frame, after the release
        return true;
    }
    if (Tap(kSuccessBack)) {
        successClosed_ = true;
        successClosedAt_ = seconds_;
        return true;
    }
    return false;
}

nlohmann::json BotPlayer::Report() const {
    const int stars = (score_ >= star1_) + (score_ >= star2_) + (score_ >= star3_);
    const bool won = result_ == "won";
    nlohmann::json j{
        {"stage", fmt::format("{}-{}", stageLevel_, stageSub_)},
        {"level", stageLevel_},
        {"sub_level", stageSub_},
        {"seed", options.seed},
        {"skill", options.skill},
        {"result", result_},
        {"won", won},
        {"shots", shots_},
        {"bullets", bullets_},
        {"shots_left", won ? shotsLeft_ : 0},
        {"score", score_},
        {"stars", won ? stars : 0},
        {"thresholds", {star1_, star2_, star3_}},
        {"goal", {{"type", gtype_}, {"num", gnum_}}},
        {"goal_total", goalTotal_},
        {"goal_freed", goalLeft_ < 0 ? 0 : goalTotal_ - goalLeft_},
        {"gems", gems_},
        {"swaps", swaps_},
        {"bounce_shots", bounces_},
        {"offers_taken", offersTaken_},
        {"offers_declined", offersDeclined_},
        {"predicted", predictions_},
        {"cell_checked", cellChecks_},
        {"cell_matched", cellMatches_},
        {"board_matched", boardMatches_},
        {"frames", frames_},
        {"game_seconds", seconds_},
        // Wall-clock time of the choices: the only field that differs between equal runs.
        {"think_seconds", thinkSeconds_},
    };
    return j;
}

void BotPlayer::Conclude() {
    if (finished_) return;
    result_ = "unfinished";
    WriteReport();
}

void BotPlayer::Finish(const std::string& result) {
    finished_ = true;
    result_ = result;
    if (!options.standalone) return;
    WriteReport();
    // Mid-frame, before the frame's input is taken: through the input log,
    // so that a replay quits at the same point of the same frame.
    engine::InputLog::Command(kQuitCommand);
}

void BotPlayer::WriteReport() {
    const std::string text = Report().dump() + "\n";
    if (options.report.empty()) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    } else {
        std::string why;
        if (!engine::AtomicFile::Write(options.report, text, &why))
            reportError_ = fmt::format("--bot-report {}: {}", options.report.string(), why);
    }
}
