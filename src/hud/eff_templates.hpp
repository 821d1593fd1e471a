#pragma once
// The effect templates of the effect catalogue and a lookup of them by
// name. Each template is registered with engine::Resources::RegisterPrefab
// under "eff/" + its name; the root object carries the name, which is what
// the effect pool keys its objects by.
//
// Names are the catalogue's field names ("eff_小炸弹", "eff_球拖尾" …); the
// shatter list eff_posui is registered as "eff_posui_1" … "eff_posui_7"
// (index = ball colour).
//
// Effects play when activated (and again on every reactivation from a
// pool): bursts finish by themselves within the time the score sequencing
// shows them; eff_球拖尾 and eff_prepare run until removed; eff_yanhua
// destroys itself when its last particle dies.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class EffTemplates {
public:
    static constexpr std::string_view kPathPrefix = "eff/";
    // Child of eff_球拖尾 whose particles take the shot ball's colour.
    static constexpr const char* kTrailParticles = "tuowei_lizi";
    // Child of eff_福袋_3 showing the ball that the bag brings.
    static constexpr const char* kBagBall = "01";

    struct Entry {
        std::string name;  // the catalogue's field name
        std::string path;  // resource path of the template
    };
    // Every template, in the catalogue's declaration order.
    static const std::vector<Entry>& All();
    // Registers every template (again: replaces them). Idempotent.
    static void RegisterAll();

    // Resource path of the named template; nullopt, with an error naming
    // the unknown name, when there is none.
    static std::optional<std::string> PathOf(std::string_view name);
    // Instantiates the named template (RegisterAll first); null, with the
    // same error, for an unknown name.
    static engine::GameObject* Instantiate(std::string_view name, engine::Transform* parent = nullptr);
    // "eff_posui_<colour>"; colours outside 1..7 give nullopt.
    static std::optional<std::string> PosuiName(int colour);

    // Sets the particle start colour of every particle system in `root` and
    // its children (the shatter's colour, the trail's ball colour); layers
    // that draw between two colours then vary from it to a lighter shade.
    static void SetStartColor(engine::GameObject* root, engine::Color color);
};
