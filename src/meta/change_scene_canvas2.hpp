#pragma once
// The second scene-transition screen (map to level, level to map, restarts,
// confirmed exits): like ChangeSceneCanvas, from the template
// "panel/PaddingCanvas2", but it covers by fading its canvas group's opacity
// to 1 over 1 s and uncovers by fading it back to 0 over 1 s.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/routine/routine.hpp"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

class ChangeSceneCanvas2 : public engine::Behaviour {
public:
    static constexpr const char* path = "panel/PaddingCanvas2";
    static std::string target_scene;
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    std::vector<engine::SpritePtr> sps;  // not used by the code

    static void LoadScene(const std::string& scene_path);
    void Start() override;

    static void RegisterTemplate();

private:
    engine::Routine Transition();
};
