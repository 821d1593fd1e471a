/*
 * Samples shot directions, predicts where each one lands and merges neighbours that land alike
 * into candidates. Sweep sends every angle through PressFor, takes the direction the resulting
 * press gives and passes it to LandingOf. Part of the data travels through shared state: a cast
 * leaves what it hit in the shooter's t_gameobj and its last ray in GameService, where later
 * lookups read it. Casts and lookups must therefore keep their order.
 */
#include "src/bot/bot_aim.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/extention.hpp"
#include "src/framework/game_service.hpp"
#include "src/play/game_play.hpp"
#include "src/shooter/bullet.hpp"
#include "src/shooter/bullet_control.hpp"
#include "src/shooter/shot_press.hpp"

namespace {
constexpr const char* kBotCeilingName = "top";
constexpr double kBotPi = 3.14159265358979323846;

bool BotSameLanding(const BotBoard::Landing& a, const BotBoard::Landing& b) {
    // Two invalid landings count as equal whatever their other fields hold, so neighbouring misses
    // form one run.
    return a.valid == b.valid && (!a.valid || (a.cell == b.cell && a.centre == b.centre && a.rainbow == b.rainbow));
}

bool BotSameDart(const BotBoard::Landing& a, const BotBoard::Landing& b) { return a.dartLine == b.dartLine; }

engine::Vec3 BotDirection(double angle) {
    const double rad = angle * kBotPi / 180.0;
    return {static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad)), 0};
}
}  // namespace

// Leaves `press` untouched when it returns false.
bool BotAim::PressFor(const BulletControl& shooter, double angle, engine::Vec2& press) {
    const std::optional<engine::Vec2> p =
        ShotPress::PressPoint(shooter, ShotPress::Origin(shooter), BotDirection(angle));
    if (!p) return false;
    press = *p;
    return true;
}

BotBoard::Landing BotAim::LandingOf(BulletControl& shooter, const GamePlay& play, engine::Vec3 direction, bool rainbow,
                                    bool* bounce) {
    BotBoard::Landing l;
    const engine::Vec3 origin = ShotPress::Origin(shooter);
    const std::vector<engine::Vec3> points = shooter.GetRayCastPoss(origin, direction);
    // A straight shot has two points, start and end; each further one is a bounce. Set before the
    // early returns, so the caller gets it for an invalid landing too.
    if (bounce) *bounce = points.size() > 2;
    // Must be read after the cast above, which sets it.
    engine::GameObject* target = shooter.t_gameobj.Get();
    if (!target || points.size() < 2 || !play.map) return l;
    const engine::Tilemap& map = *play.map;
    const engine::Vec2 centroid = points.back().xy();
    const engine::Vec3 targetPos = target->transform().position();
    // The ceiling's own position says nothing about where the ball met it, so the contact is taken
    // straight up and also serves as the target point.
    const bool ceiling = target->name == kBotCeilingName;
    // The contact lies one flight radius from the ball's centre toward what it touched.
    engine::Vec2 toward = ceiling ? engine::Vec2{0, 1} : targetPos.xy() - centroid;
    const float len = toward.Length();
    // Centres that nearly coincide give no usable direction; up is used instead of dividing by
    // almost zero.
    toward = len > 1e-5f ? toward * (1.0f / len) : engine::Vec2{0, 1};
    const engine::Vec2 contact = centroid + toward * Bullet::kFlightRadius;
    // A fraction of 0 would stop at the contact and 1 at the ball's centre.
    const engine::Vec2 stop = contact + (centroid - contact) * Bullet::kStopFraction;
    const engine::Vec3 pos{stop.x, stop.y, 0};
    const engine::Vec3 targetPoint = ceiling ? engine::Vec3{contact.x, contact.y, 0} : targetPos;
    const std::optional<engine::Vec3Int> cell = Extention::NearstEmptySavePos(map, pos, targetPoint, play.MapType());
    if (!cell) return l;
    l.valid = true;
    l.cell = *cell;
    // The cell holding the stopping point, which can differ from the attach cell.
    l.centre = map.WorldToCell(pos);
    if (rainbow) l.rainbow = Extention::CaiqiuArea(map, l.cell);  // reads the ray just cast
    return l;
}

std::vector<BotAim::Candidate> BotAim::Sweep(BulletControl& shooter, const GamePlay& play, const Options& options) {
    std::vector<Candidate> runs;
    if (shooter.Bullets().empty() || !shooter.Bullets().front() || !play.map) return runs;
    const engine::Vec3 origin = ShotPress::Origin(shooter);
    GameService& service = *GameService::Instance();
    struct Sample {
        double angle;
        bool bounce;
        BotBoard::Landing landing, dart;
    };
    std::vector<Sample> samples;
    // The 1e-9 keeps rounding from dropping the last angle: 6 to 174 by 0.5 gives 337 directions.
    // The step must be positive or the loop does not end.
    for (double a = options.from; a <= options.to + 1e-9; a += options.step) {
        engine::Vec2 press;
        if (!PressFor(shooter, a, press)) continue;
        const engine::Vec3 d = ShotPress::AimedDirection(origin, press);
        Sample s{a, false, {}, {}};
        s.landing = LandingOf(shooter, play, d, options.rainbow, &s.bounce);
        if (options.dart) {
            // The dart flies straight through everything from the launcher.
            service.BulletPos = origin.xy();
            // Overwrites the ray left by LandingOf, so this has to follow the rainbow lookup made
            // there and precede GetFeiBiaoLine.
            service.BulletDirction = d;
            s.dart.valid = true;
            s.dart.dart = true;
            s.dart.dartLine = Extention::GetFeiBiaoLine(*play.map, {});
        }
        samples.push_back(std::move(s));
    }
    size_t i = 0;
    while (i < samples.size()) {
        size_t j = i + 1;
        // An angle that could not be pressed leaves a gap, and the last condition ends the run
        // there: with a step of 0.5 the limit is 0.75, and one skipped angle makes the gap 1.0.
        while (j < samples.size() && samples[j].bounce == samples[i].bounce &&
               BotSameLanding(samples[j].landing, samples[i].landing) &&
               (!options.dart || BotSameDart(samples[j].dart, samples[i].dart)) &&
               samples[j].angle - samples[j - 1].angle < options.step * 1.5)
            ++j;
        // For samples 4 to 8, i is 4 and j is 9, which picks 6; an even count picks the lower of
        // the middle two.
        const Sample& mid = samples[(i + j - 1) / 2];
        Candidate c;
        c.angle = mid.angle;  // a sampled direction: its landing is the one predicted
        // Each sample stands for one whole step, so a single one is 0.5 wide and a run from 40 to
        // 42 is 2.5.
        c.width = samples[j - 1].angle - samples[i].angle + options.step;
        c.bounce = samples[i].bounce;
        c.landing = mid.landing;
        c.dartLanding = mid.dart;
        runs.push_back(std::move(c));
        i = j;
    }
    return runs;
}
