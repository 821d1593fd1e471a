#pragma once
// The first scene-transition screen (start-up to the map or to the first
// level): LoadScene instantiates "panel/PaddingCanvas" as a root and stores
// the target. When the screen starts it fades the music out, survives the
// scene change, plays its animator's "close" (1 s, covering the screen),
// loads target_scene, plays "open" (1 s) and removes itself. The target is
// read when the cover ends, so a second LoadScene before that redirects the
// first transition.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"

namespace engine::ui {
class Animator;
}

class ChangeSceneCanvas : public engine::Behaviour {
public:
    static constexpr const char* path = "panel/PaddingCanvas";
    static std::string target_scene;
    engine::Ref<engine::ui::Animator> ani;

    static void LoadScene(const std::string& scene_path);
    void Start() override;

    // The template: a canvas over everything with two halves that close and open.
    static void RegisterTemplate();

private:
    engine::Routine Transition();
};
