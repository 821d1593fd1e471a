#pragma once
// The controller of a level scene: builds the board from the stage's asset,
// places and scrolls it, resolves every shot (match, erase, fall, special
// balls), owns the gem layer, tests the goal and runs the winning sequence,
// removes balls that touch a dead line, greys and whitens the board around
// the out-of-balls offer, and restarts the level on request.
//
// One instance per level scene (Instance). It talks to the shooter, the HUD
// and the panels only through the bus: every step raises its events and
// nothing here waits on a listener, so the level runs with or without them.
//
// Definitions by topic:
//   game_play.cpp           start-up, board placement, edges, goal test, winning routine, sweeps
//   game_play_shot.cpp      a shot's outcome (ResolveShot) shown: erase, fall, question marks, bubbles
//   game_play_specials.cpp  rainbow shot, evil ball, dart
//   game_play_record.cpp    the board record of the trace and --dump-board
//
// A shot is one chain of routines started by OverShoot; it always ends in
// Fall, which raises NextBullet or runs GameComplete.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/routine/routine.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/board_cells.hpp"
#include "src/core/event_behaviour.hpp"
#include "src/core/level_data.hpp"
#include "src/core/tb_level.hpp"

class GamePlay : public EventBehaviour {
public:
    using Cell = engine::Vec3Int;
    using Cells = std::vector<Cell>;

    // The live controller; set when it starts, cleared when it is destroyed.
    static GamePlay* Instance;
    // Whether every fall ends with ValidateBoard: on in HEXPOP_ASSERTS builds
    // (a fault aborts there), switched on by the soak and the monkey (their
    // watchdog reports boardFault).
    static bool checkBoards;
    // The first fault ValidateBoard found in this process; empty while none.
    static std::string boardFault;

    // ----- scene references (set by the scene builder)
    engine::Ref<engine::Tilemap> map;                          // the board
    engine::Ref<engine::Tilemap> map_钻石;                     // the gem layer under it, same grid
    engine::Ref<engine::Rigidbody2D> rig_map;                  // body of the board; swings on level Type 2
    engine::Ref<engine::GameObject> top, left, right, bottom;  // edges of the play field
    engine::Ref<engine::GameObject> screenTop;                 // kept at the top centre of the screen
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> root_rans;     // board root that scrolls vertically
    engine::Ref<engine::GameObject> obj_deadline;  // the dead line below the board

    // ----- state
    int combo = 0;                // consecutive shots that erased something
    TbLevel::Row mapEntity;       // the stage's row of the level table
    std::vector<int32_t> mapids;  // the level's colours
    int zuanshi_num = 0;          // gems collected in this attempt
    // Tiles the last resolved shot erased (a dart's in flight included) or
    // dropped, each once: its record's count and its cheer's.
    int one_shoot_count = 0;
    int CurLevel = 0, CurSubLevel = 0;
    bool haveWatchPropsAd = false;     // the charge offer's advert was watched (read by the HUD)
    int initLine = 0;                  // board height in rows at the start
    int finLine = 0;                   // board height in rows at the last measurement
    float snap = 0.8573666f;           // world height of one board row
    float rooty = 3.9f;                // lowest local height of the board root
    engine::RoutineHandle cort_grey;   // the running whitening sweep
    engine::RoutineHandle cort_white;  // the running greying sweep
    int32_t white_id = -1;             // tile id the tutorial keeps bright
    // The cell the last shot that reached the board settled in (none when no
    // free cell was near); the dart and balls lost at the bottom leave it.
    std::optional<Cell> last_cell;
    int gemsAtStart = 0;       // cells of the gem layer when the board was built
    int goalItemsAtStart = 0;  // cats and cages on the board when it was built

    // Opens the stage goal panel (GameTargetPanel) with the stage's row;
    // installed by the panels. Without it the level goes on as if the panel
    // had been shown and closed: InitFuDai is raised.
    static std::function<void(const TbLevel::Row&)> showGoalPanel;

    // ----- start-up and placement (game_play.cpp)
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    engine::Routine InitMap();
    // Moves the board root so the lowest row is in view; the move's duration in seconds.
    float SetMapPos(bool first_enter);
    int GetTileHeight();
    void GetInitLine();
    void GetFinLine();
    // finLine / initLine, rounded to one decimal, halves to even.
    double GetResidualOfLine();
    void InitMapType();
    bool CheckGameComplete();
    engine::Routine GameComplete();
    void BallTouchDeadLine(const EventArg& obj);
    void NoBulletWatchVideoBack();
    void MapToGrey();
    void MapToWhite();
    void ColorCellWithID(const EventArg& obj);
    void XSYD_1();
    // Shows the gem under `pos` exactly when the board cell is empty.
    void RefreshBaoshi(Cell pos);
    void RefreshBaoshi();
    void Restart();
    void InitBullet();
    void NextBullet();
    void SetScreenTopPos();
    // The level's board Type (1 when the row is missing).
    int MapType() const;

    // ----- shot resolution (game_play_shot.cpp)
    void OverShoot(const EventArg& obj);
    // The free cell a shot settles in, from where its flight stopped (`pos`),
    // what it touched and the contact point: the cell nearest the stop point
    // and the touched object's centre (the contact point on the ceiling).
    std::optional<Cell> AttachCell(engine::Vec3 pos, const engine::GameObject& target, engine::Vec3 contacts) const;
    // The board as plain data, for ResolveShot: tiles, gems, Type, the evil balls' meals.
    BoardCells Board() const;
    // The shake around `_center`, then Delete. `rings` and `erasing` come
    // from the shot's outcome (ShotOutcome).
    engine::Routine DealShoot(std::vector<Cells> rings, Cell _center, bool erasing);
    // Raises or resets the combo as the outcome says, erases ring by ring, falls.
    engine::Routine Delete(std::vector<Cells> rings, bool erasing);
    engine::Routine Erase(std::vector<Cells> rings);
    // Erases one cell at once; returns how long its group waits (seconds).
    float EarseCell(Cell pos);
    engine::Routine Fall();
    void ShowNeighborRandomBall(Cell pos);
    void MapCellEmpty(const EventArg& obj);
    // Vibration of 50 ms through the platform bridge.
    static void Vibrate();

    // ----- special balls (game_play_specials.cpp)
    // The rainbow shot's area, ring by ring (the outcome's rings): turned, then erased.
    engine::Routine DealCaiQiu(std::vector<Cells> rings, Cell _center);
    // `flies`: the outcome says the evil ball leaves once it has eaten the ball.
    engine::Routine EvilAround(Cell evil_pos, Cell self_pos, bool flies);
    void FeiBiaoHit(const EventArg& obj);

    // ----- board record (game_play_record.cpp)
    // {"board": [[x, y, id], ...], "gems": [[x, y], ...], "combo": ..,
    //  "zuanshi_num": .., "one_shoot_count": ..}; cells by row, then column.
    nlohmann::json BoardRecord() const;
    // Writes the record to the trace as {"kind": "shot", "shot": record}.
    void TraceShot() const;
    // ValidateBoard over the board and the counts after a fall (checkBoards).
    void CheckBoard();
    // Adds the goal's marks the board needs now (GoalMarks).
    void RefreshGoalMarks();

    // Delays of the erase by the tile erased (seconds).
    static float EraseDelay(int32_t id);
    // Seconds between the rings of a staged erase.
    static constexpr float kRingSeconds = 0.05f;

private:
    // Starts a score or effect routine on this controller.
    void Run(engine::Routine routine) { StartCoroutine(std::move(routine)); }
    engine::Vec3 CellWorld(Cell c) const;
    // Stops the tweens of a cell's object, destroys it and clears the cell; the tile id it held.
    std::optional<int32_t> RemoveCell(Cell c);
    void SetSwinging();

    int tally_ = 0;  // one_shoot_count of the shot being resolved, so far
};
