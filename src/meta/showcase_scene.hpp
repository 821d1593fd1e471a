#pragma once
// "showcase": a still scene of the platform layer's pieces at work — a board
// of balls over a level background, a guide line with its bounce, two
// particle effects and a UI panel of texts in all sixteen languages. For
// looking at the renderer and text shaping headless:
//   hexpop --headless --scene showcase --frames 30 --screenshot showcase.png
namespace engine {
class Scene;
}

struct ShowcaseScene {
    static constexpr const char* kName = "showcase";
    static void Build(engine::Scene& scene);
};
