// Starting a stage: the attempt record, from the player record's stored
// result (through the progress binding), and the scene change.
#include "engine/app/runtime.hpp"
#include "src/core/global_data.hpp"

std::function<void(const std::string&, bool)> GlobalData::sceneChanger;

void GlobalData::PrepareAttempt() {
    if (!pData || !progress.getResult) return;
    OneLevel stored = progress.getResult(level(), sub_level());
    auto attempt = std::make_shared<OneLevel>(stored);
    attempt->star_1 = attempt->star_2 = attempt->star_3 = false;
    attempt->score = 0;
    leveldata = std::move(attempt);
    frontierAtStart = progress.getFrontier ? std::optional(progress.getFrontier()) : std::nullopt;
}

void GlobalData::LoadLevel(bool is_canvas_one) {
    if (!pData) return;
    PrepareAttempt();
    if (sceneChanger) sceneChanger("2.level", is_canvas_one);
    else engine::Runtime::Current().LoadScene("2.level");
}
