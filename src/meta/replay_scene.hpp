#pragma once
// "replay": a scene for checking that a seeded run replays. Balls of random
// colour (the game's own draw, TileCenter::GetRandomTile) drop at random
// places into a box and pile up under physics; every drop sets off a
// particle burst, and every fifth a camera shake, which draw from the visual
// source only. The trace records what the game drew and where the bodies
// are, so two runs with one seed, with or without rendering, give the same
// lines (besides the "replay_fx" lines, which count live particles):
//   hexpop --headless --scene replay --frames 300 --seed 7 --trace run.jsonl
namespace engine {
class Scene;
}

struct ReplayScene {
    static constexpr const char* kName = "replay";
    static void Build(engine::Scene& scene);
};
