/*
 * Lets a script play the shooter through two actions, "shoot" and "swap". Each has a check, which
 * judges the JSON value alone, and a serve function, which is called again while it answers
 * Pending and waits there until the shooter can take the action. A shot is made as a real pointer
 * press and release in two successive calls, while a swap goes out as a logged command. Register
 * ties these together and must run before a script uses either action.
 */
#include "src/shooter/shooter_script.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/input/input.hpp"
#include "engine/input/input_log.hpp"
#include "engine/platform/script_actions.hpp"
#include "src/core/eventcenter.hpp"
#include "src/shooter/bullet_control.hpp"
#include "src/shooter/shot_press.hpp"

namespace {
using engine::ScriptActions;
using Status = ScriptActions::Status;
using nlohmann::json;

// Two numbers within ±limit (compared as doubles, so that no JSON number is
// narrowed out of range when it is read later as a float or an int).
bool IsPoint(const json& j, bool integers, double limit) {
    if (!j.is_array() || j.size() != 2) return false;
    for (const json& v : j) {
        if (integers ? !v.is_number_integer() : !v.is_number()) return false;
        // Written as a negated range test so that a NaN, for which both comparisons are false, is
        // refused as well.
        const double d = v.get<double>();
        if (!(d >= -limit && d <= limit)) return false;
    }
    return true;
}

// An empty string means the value is accepted, other text is the complaint. Demanding exactly one
// key means ServeShoot never has to choose between two targets.
std::string CheckShoot(const json& v) {
    if (!v.is_object() || v.size() != 1) return "expects one of {\"angle\": DEG}, {\"at\": [X, Y]}, {\"cell\": [X, Y]}";
    if (v.contains("angle")) {
        if (!v["angle"].is_number() || !std::isfinite(v["angle"].get<double>())) return "\"angle\" must be a number";
        return {};
    }
    if (v.contains("at"))
        return IsPoint(v["at"], false, 1e6) ? "" : "\"at\" must be [X, Y] in world units, within ±1000000";
    if (v.contains("cell")) {
        if (!IsPoint(v["cell"], true, 1000)) return "\"cell\" must be [X, Y], two integers from -1000 to 1000";
        return {};
    }
    return "expects one of {\"angle\": DEG}, {\"at\": [X, Y]}, {\"cell\": [X, Y]}";
}

// The value carries no information, so only a literal true passes; false is refused instead of
// being read as "do not swap".
std::string CheckSwap(const json& v) { return v.is_boolean() && v.get<bool>() ? "" : "must be true"; }

// Needs two calls: one presses and stores the point in call.state, the next finds it there and
// releases. A Pending before the press has touched nothing, so the next call starts afresh.
Status ServeShoot(ScriptActions::Call& call) {
    BulletControl* shooter = BulletControl::Instance;
    // Looked at before the shooter is, so a pointer pressed here is released even if the shooter
    // has gone in between.
    if (const auto* at = std::any_cast<engine::Vec2>(&call.state)) {
        // The press went down in the previous frame: release where it was.
        engine::Input::PointerUp(*at);
        return Status::Done;
    }
    if (!shooter) return Status::Pending;
    if (std::optional<std::string> why = ShotPress::Unservable(*shooter)) {
        call.reason = "shoot: " + *why;
        return Status::Unservable;
    }
    // Unservable above gives up with a reason; this is the passing case, such as a ball still in
    // flight, and simply waits.
    if (!ShotPress::Accepting(*shooter)) return Status::Pending;
    const engine::Vec3 origin = shooter->Bullets().front()->transform().position();
    engine::Vec3 d;
    const json& v = call.value;
    if (v.contains("angle")) {
        // Degrees counter-clockwise from +x, as in KeyAim: 90 gives (0, 1), straight up.
        const double rad = v["angle"].get<double>() * 3.14159265358979323846 / 180.0;
        d = {static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad)), 0};
    } else {
        engine::Vec3 target;
        if (v.contains("at")) {
            target = {v["at"][0].get<float>(), v["at"][1].get<float>(), 0};
        } else {
            if (!shooter->map) {
                call.reason = "shoot: there is no board";
                return Status::Unservable;
            }
            target = shooter->map->GetCellCenterWorld({v["cell"][0].get<int>(), v["cell"][1].get<int>(), 0});
        }
        const engine::Vec3 to = target - origin;
        // Only the direction matters. From a ball at (0, -7), "at" [3, -3] gives (3, 4), length 5,
        // so d is (0.6, 0.8). A target on the ball itself has no direction; the zero vector avoids
        // a division by zero.
        d = to.Length() > 1e-5f ? to * (1.0f / to.Length()) : engine::Vec3{};
    }
    const std::optional<engine::Vec2> press = ShotPress::PressPoint(*shooter, origin, d);
    if (!press) {
        call.reason = fmt::format("shoot: {} cannot be aimed from above the launcher", v.dump());
        return Status::Unservable;
    }
    // Tested before the press, so that a press which would not reach the shooter is put off
    // instead of landing on something else.
    if (!ShotPress::Reaches(*shooter, *press)) return Status::Pending;
    engine::Input::PointerDown(*press);
    call.state = *press;
    return Status::Pending;
}

Status ServeSwap(ScriptActions::Call& call) {
    BulletControl* shooter = BulletControl::Instance;
    if (!shooter) return Status::Pending;
    if (std::optional<std::string> why = ShotPress::Unservable(*shooter)) {
        call.reason = "swap: " + *why;
        return Status::Unservable;
    }
    if (!ShotPress::Accepting(*shooter)) return Status::Pending;
    // A swap has no aim of its own, so a press for a straight-up shot serves as the probe. If
    // there is no such point the swap goes ahead untested.
    const std::optional<engine::Vec2> probe =
        ShotPress::PressPoint(*shooter, shooter->Bullets().front()->transform().position(), {0, 1, 0});
    if (probe && !ShotPress::Reaches(*shooter, *probe)) return Status::Pending;
    // As the swap button's press, through the input log (a replay presses it again).
    engine::InputLog::Command(ShooterScript::kSwapCommand);
    return Status::Done;
}
}  // namespace

void ShooterScript::Register() {
    // The command raises the same ShiftBullet event as KeyAim's Tab. Doing the swap inside the
    // command lets a live run and a replay take one path.
    engine::InputLog::RegisterCommand(kSwapCommand,
                                      [](const nlohmann::json&) { Eventcenter::Triggle(EventKey::ShiftBullet); });
    ScriptActions::Register("shoot", {CheckShoot, ServeShoot});
    ScriptActions::Register("swap", {CheckSwap, ServeSwap});
}
