#pragma once
// "editor": the level editor. The board's hex grid on the left, the palette
// of every tile kind, the gem marker and the eraser on the right with the
// tools (fill row, mirror, undo, redo), the stage's fields below, and at the
// bottom the checker's findings, the verdict with its progress bar and the
// play, verdict and share buttons. Every control has a name of its own so a
// script can drive it with `click` steps ("Cell_0_10", "Brush_12",
// "btn_verdict", ...). Reached from the map's settings menu or with
// `--scene editor`.
namespace engine {
class Scene;
}

struct EditorScene {
    static constexpr const char* kName = "editor";
    static void Build(engine::Scene& scene);
};
