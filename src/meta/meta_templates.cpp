/*
 * Calls the template registration of both transition screens, the panels and the map, then
 * installs the scene-change callback, whose flag picks which of the two screens loads the scene.
 */
#include "src/meta/meta_templates.hpp"

#include "src/core/global_data.hpp"
#include "src/meta/change_scene_canvas.hpp"
#include "src/meta/change_scene_canvas2.hpp"
#include "src/meta/map_scene.hpp"
#include "src/meta/meta_panel_templates.hpp"

void MetaTemplates::RegisterAll() {
    ChangeSceneCanvas::RegisterTemplate();
    ChangeSceneCanvas2::RegisterTemplate();
    MetaPanelTemplates::RegisterAll();
    MapScene::RegisterTemplates();
    GlobalData::sceneChanger = [](const std::string& scene, bool is_canvas_one) {
        if (is_canvas_one) ChangeSceneCanvas::LoadScene(scene);
        else ChangeSceneCanvas2::LoadScene(scene);
    };
}
