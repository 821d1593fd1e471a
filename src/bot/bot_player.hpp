#pragma once
// The bot at the controls: a persistent behaviour that plays the level as a
// player would. At the start of every frame, before the frame's input is
// taken (a hook in the runner's input slot, added before the runner's own),
// it looks at the shooter; when the shooter accepts a shot (ShotPress, the
// test the script's shoot step uses) it chooses one (BotAim, BotBrain),
// swaps first when the next ball is the better one, and presses above the
// launcher in the chosen direction, releasing in the next frame. It never
// presses while the shooter refuses.
//
// It follows the level on the bus: the score raised (ShowScore), where each
// shot ended (ShootOver, read before the level controller resolves it, to
// check the prediction's attach cell), the end of the bonus
// (GameCompleted_UpCamera), as a watcher (Eventcenter::Watch) that the
// game's trace does not show. After each shot it compares the predicted board
// with the real one.
//
// Panels are clicked through as a player would, by tapping the centre of the
// button once it takes clicks, stands still and nothing covers it: the first
// tutorial hint's OK, the swap lesson's button, the charge meter while its
// lesson covers the board, the rating prompt's close, the out-of-balls offer (its
// OK, the advert for five more balls, while options.offers allow; else its
// close, giving up), the failure panel's close and the success panel's
// button; and before the level, an intro card's OK (--intro-cards). Panels
// are looked for only while the bot waits (the shooter does not take a shot,
// or something covers the launcher), a few times a second.
//
// The run ends when the level is decided: won, once the success panel is
// closed (or, with no panels in the scene, some seconds after the bonus);
// lost, once the failure panel is closed (or, with no panels, once the balls
// are out); or after kMaxGameSeconds. Then a standalone bot writes its report
// and quits; a bot of the soak just stops.
//
// Everything it does to the game goes through the input log as a player's or
// a script's input does (presses and releases through Input, the swap and the
// quit as the log's commands), so `--replay` of a `--bot --record` run, played
// without the bot, reaches the same trace.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "nlohmann/json.hpp"
#include "src/bot/bot_board.hpp"
#include "src/bot/bot_brain.hpp"
#include "src/core/event_behaviour.hpp"

class BotPlayer : public EventBehaviour {
public:
    struct Options {
        double skill = 1;
        int offers = 0;                // out-of-balls offers to take before declining
        std::filesystem::path report;  // where the report goes; empty: standard output
        uint64_t seed = 1;
        // false: a decided level neither writes the report nor quits; the
        // owner (the soak, one bot per stage) reads Report() and destroys it.
        bool standalone = true;
    };
    // A level still undecided after this much game time (from the bot's
    // install) is given up.
    static constexpr double kMaxGameSeconds = 600;
    // How long a decided level waits for its result panel before it is taken
    // as a scene without panels (game seconds).
    static constexpr double kPanelPatience = 12;

    // The input log's command by which the bot leaves the game once the level
    // is decided. A replay of a bot's run (played without the bot) needs it
    // too: RegisterCommands is called by the program's start-up and by Install.
    static constexpr const char* kQuitCommand = "quit";
    static void RegisterCommands();

    // Makes the persistent bot and hooks it into the frame; call before the runner is made.
    static BotPlayer* Install(const Options& options);
    static BotPlayer* Instance;

    void Start() override;
    void OnDestroy() override;

    // After the run: a level still undecided is reported as "unfinished".
    void Conclude();
    // The report so far (the final one once the level is decided).
    nlohmann::json Report() const;
    bool finished() const { return finished_; }
    // Why the report could not be written, if it could not.
    const std::string& reportError() const { return reportError_; }

    Options options;

private:
    void Frame();
    void Decide();
    void CheckPrediction();
    void Finish(const std::string& result);
    void WriteReport();
    void OnShootOver(const EventArg& arg);
    // Starts a tap on a panel's button when one is waiting for the player
    // (with `meterLesson`, the charge meter's button); whether it did.
    bool ClickPanels(bool meterLesson);
    bool Tap(const char* path);

    std::unique_ptr<BotBoard> board_;
    std::unique_ptr<BotBrain> brain_;
    int hook_ = 0;
    std::optional<engine::Vec2> releaseAt_;
    bool started_ = false, finished_ = false, swapped_ = false, bonusOver_ = false;
    std::string result_ = "playing";
    std::string reportError_;
    // The level as it started.
    int stageLevel_ = 0, stageSub_ = 0, goalTotal_ = 0, bullets_ = 0;
    int star1_ = 0, star2_ = 0, star3_ = 0, gtype_ = 0, gnum_ = 0;
    // What happened.
    int shots_ = 0, swaps_ = 0, score_ = 0, goalLeft_ = -1, gems_ = 0, shotsLeft_ = 0, bounces_ = 0;
    int offersTaken_ = 0, offersDeclined_ = 0;
    // Panels: where each button was last seen (taps wait for it to stand
    // still), when the bot began waiting for a result panel, and whether the
    // success panel has been closed.
    std::map<std::string, engine::Vec2> seen_;
    double waitingSince_ = -1;
    int64_t nextPanelLook_ = 0;
    int blockedFrames_ = 0;  // frames the shooter has refused a shot with no ball in flight
    bool successClosed_ = false;
    bool offerDeclined_ = false;  // declining ends the level: once
    double successClosedAt_ = 0;
    int64_t frames_ = 0;
    double seconds_ = 0, thinkSeconds_ = 0;
    double installedAt_ = 0;  // game time at Install (seconds)
    // The shot in flight as predicted, and how the predictions fared.
    std::optional<BotBrain::Choice> predicted_;
    std::optional<engine::Vec3Int> actualCell_;
    int predictions_ = 0, cellChecks_ = 0, cellMatches_ = 0, boardMatches_ = 0;
};
