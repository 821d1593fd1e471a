#pragma once
// The shooter at the bottom of the level scene: the queue of balls on a
// small wheel (two, three after the lucky-bag prize of one more ball; index
// 0 fires next), aiming with the guide line, firing, the lucky-bag sequence
// that opens a level and the bonus that closes a won one.
//
// Colours: a new ball is drawn by the board's colour weights
// (Extention::GetBallWeight), avoiding the colour of the ball before it
// while the weights offer another (the avoided weights add up within one
// fill); a level row with Random 1, 2 or 3 presets the first balls from its
// Queue; with every weight 0 the ball is a uniformly random plain colour.
//
// Flags: canshoot (a shot may be fired now) and can_shift (a swap is allowed):
//   start-up false/true; InitBullet true/-; lucky bag running false/- and
//   true/- when it ends; shot fired false/true; NextBullet (BallCount > 0)/-;
//   PrepareChangeBullet false/false; ChangeBullet true/false.
// A fired ball is awaiting its resolution until NextBullet: ChangeBullet does
// not reopen shooting then (a second ball would be resolved over the first).
//
// Talks to the others by the bus only: raises BullNumChange (now) at every
// change of BallCount, PrepareShoot while aiming, MapToGrey when the balls run
// out, XSYD_WhiteWithID on the tutorial stages, ShowText, GameInited,
// ShowScore and GameCompleted_UpCamera (the lucky bag and the bonus).
// The panels it opens go through showPanel; nothing waits on a listener.
//
// Definitions by topic:
//   bullet_control.cpp        start-up, queue, colours, wheel, swap, special ball, refill
//   bullet_control_aim.cpp    input, aiming, the guide ray, firing
//   bullet_control_bonus.cpp  lucky-bag sequence and end-of-level bonus
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_material_2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "src/core/event_behaviour.hpp"
#include "src/core/tb_level.hpp"
#include "src/shooter/bullet.hpp"
#include "src/shooter/drag_ui.hpp"
#include "src/shooter/line.hpp"

class BulletControl : public EventBehaviour {
public:
    // The live shooter; set when it starts, cleared when it is destroyed.
    static BulletControl* Instance;

    // Opens a panel by its PanelKey name: "LeftTipPanel" with the tip text
    // (std::string), "NoBulletPanel" with no payload. Installed by the panel
    // manager; without it nothing opens and the level goes on (the board
    // still greys when the balls run out).
    static std::function<void(std::string_view panel, std::any payload)> showPanel;

    // ----- scene references (set by the scene builder)
    engine::Ref<DragUI> drag;                                    // full-screen input surface
    engine::Ref<Line> line;                                      // guide line
    engine::Ref<engine::GameObject> qiu_bg;                      // backdrop disc behind the wheel
    engine::Ref<engine::ParticleSystem> eff_quan;                // ring effect around the wheel, first ball's colour
    engine::Ref<engine::GameObject> sheguang_root;               // aim light root, turned toward the aim point
    engine::Ref<engine::SpriteRenderer> sheguang_spr;            // aim light, first ball's colour
    engine::Ref<engine::GameObject> huan_1, huan_2;              // launcher rings; huan_2 is the laser prize's
    std::shared_ptr<engine::PhysicsMaterial2D> material_bullet;  // every ball's: elastic, frictionless
    engine::Ref<engine::Tilemap> map;                            // the board

    // ----- state
    bool canshoot = false;
    int32_t BallCount = 0;           // shots left, the wheel's balls included
    float bottomy = 0;               // screen y (pixels) 0.5 units above slot 0; touches at or below do not aim
    std::vector<int32_t> bulletids;  // colour weights by tile id 0..8
    TbLevel::Row mapEntity;          // the level's row
    bool can_shift = true;
    std::vector<engine::Vec3> points;  // the current guide-line points
    engine::Tween line_tweener;        // the lucky bag's growing laser; killed when the player aims
    int bull_max = 2;
    bool hastiped = false;                      // the tip for ten balls left was shown
    engine::Ref<engine::GameObject> t_gameobj;  // what the guide line ends on
    bool isplayed = false;                      // the bonus's shatter sound was played
    std::vector<int32_t> start_bullet;          // preset ids, consumed from the front
    float animTimeScale = 2;                    // the lucky bag's durations are multiples of 1 / this
    // World position of slot 0, set when the board's opening move ends (read by the HUD).
    static engine::Vec3 first_bullet_pos;
    // A shot was fired and its resolution has not ended (NextBullet) yet.
    bool awaiting_next = false;
    // The guide line is drawn for a shot toward aim_point (world), by the
    // pointer or the keys; cleared by a release, a tap, a press below the
    // launcher and by firing.
    bool aiming = false;
    engine::Vec3 aim_point;

    // Wheel slots (local, radius 0.9 at 90°, 210°, 330°) and the via-points of its turns.
    static constexpr std::array<engine::Vec3, 3> bullspos{engine::Vec3{0, 0.9f, 0}, engine::Vec3{-0.783f, -0.45f, 0},
                                                          engine::Vec3{0.783f, -0.45f, 0}};
    static constexpr std::array<engine::Vec3, 3> cpos3{engine::Vec3{-0.783f, 0.45f, 0}, engine::Vec3{0, -0.9f, 0},
                                                       engine::Vec3{0.783f, 0.45f, 0}};
    static constexpr std::array<engine::Vec3, 2> cpos2{engine::Vec3{-0.783f, 0.45f, 0}, engine::Vec3{0.2f, -0.2f, 0}};
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kBgScale = 0.95f;
    static constexpr float kBottomMargin = 0.5f;  // bottomy: this far above slot 0
    static constexpr int kTipAt = 10;             // balls left when the tip shows

    const std::vector<engine::Ref<Bullet>>& Bullets() const { return _bullets; }

    void Start() override;
    void OnDestroy() override;

    // ----- queue (bullet_control.cpp)
    void GetMapBulletCount();
    void Init();
    void InitBullet();
    void NextBullet();
    void ShiftBullet();
    void ReInBullet(const EventArg& obj);
    void ChangeBullet(const EventArg& obj);
    void PrepareChangeBullet();
    void InitPos(const EventArg& obj);
    // Draws an id and appends one ball (a preset id replaces the drawn one).
    void RandomOneBullet(std::vector<int32_t>& list);
    // Draws an id from the weights (zeroing the previous ball's colour while
    // another weight is positive); a plain colour 1..7 when none is.
    int32_t GetRandomId(std::vector<int32_t>& list);
    void InitBullsPos();
    void SetLineColor();
    void ReposBullet(bool isshoot);
    void ShootPos();
    void ShiftPos();

    // ----- aiming and firing (bullet_control_aim.cpp)
    void OnDrag(engine::ui::PointerEventData& eventData);
    void EndDrag(engine::ui::PointerEventData& eventData);
    void OnClick(engine::ui::PointerEventData& eventData);
    // Aims the first ball at a world point: the launcher's light turns, the
    // guide line is cast and drawn, PrepareShoot is raised with it (the
    // pointer's aim above the launcher, and the keys' and the gamepad's).
    void AimAt(engine::Vec3 p);
    void Shoot(engine::Vec3 target_pos);
    // The guide ray from `origin` along `direction`, with at most one bounce:
    // 2 or 3 points (the first the origin), t_gameobj set to the ball or cat
    // it ends on (null when it ends on a second wall or nothing). Writes the
    // ray of every step to GameService (BulletPos, BulletDirction).
    std::vector<engine::Vec3> GetRayCastPoss(engine::Vec3 origin, engine::Vec3 direction);

    // ----- lucky bag and bonus (bullet_control_bonus.cpp)
    engine::Routine InitFudai();
    void GameCompleted();
    engine::Routine CompleteAni();
    engine::Routine BulletAni(engine::Ref<engine::GameObject> go, int i, int32_t ballid);

private:
    // A ball of `id` at slot `slot`, as RandomOneBullet makes one (not yet queued).
    Bullet* MakeBullet(int32_t id, size_t slot);
    void MoveAlong(size_t i, engine::Vec3 via);
    void ScaleWheel(float bg, float quan, float seconds, float delay = 0);
    // Puts a bag template on its way up from below the launcher; the routine
    // waits while it rises and shrinks.
    engine::Routine Bag(const char* name);

    std::vector<engine::Ref<Bullet>> _bullets;
};
