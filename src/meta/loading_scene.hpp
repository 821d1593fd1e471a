#pragma once
// The start-up scene's loading screen, built under the scene's "Canvas":
//   Canvas/LoadingPanel             LoadingPanel
//     img_bg                        the tall loading picture, pinned to the top edge
//     obj_logo                      the game logo
//     obj_jdt                       progress bar group: slider with Background and Fill
//     obj_start/btn_start           start button
// and the scene's AudioManager; the canvas answers the back key with the quit question. The framework object is made by
// the caller.
namespace engine {
class Scene;
}

struct LoadingScene {
    static void Build(engine::Scene& scene);
};
