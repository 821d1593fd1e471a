#include "src/meta/meta_templates.hpp"

#include "src/core/global_data.hpp"
#include "src/meta/change_scene_canvas.hpp"
#include "src/meta/change_scene_canvas2.hpp"

void MetaTemplates::RegisterAll() {
    ChangeSceneCanvas::RegisterTemplate();
    ChangeSceneCanvas2::RegisterTemplate();
    GlobalData::sceneChanger = [](const std::string& scene, bool is_canvas_one) {
        if (is_canvas_one) ChangeSceneCanvas::LoadScene(scene);
        else ChangeSceneCanvas2::LoadScene(scene);
    };
}
