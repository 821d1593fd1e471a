#pragma once
// The start-up screen. It waits for the framework components, asks the
// platform to start its SDKs and waits for their answer, opens the level
// table and shows a 1.2 s progress bar while the background slides; then the
// logo and the start button appear. The start button takes a new player
// (preferences "first_game" still 0) straight into level 1-1 and sets
// "first_game" to 1; everyone else goes to the map "1.main". Both through
// the first transition screen.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
}  // namespace ui
}  // namespace engine

class LoadingPanel : public engine::Behaviour {
public:
    static constexpr const char* kFirstGame = "first_game";

    engine::Ref<engine::ui::Image> img_bg;
    engine::Ref<engine::ui::Button> btn_start;
    engine::Ref<engine::GameObject> obj_jdt;  // progress bar group
    engine::Ref<engine::GameObject> obj_start;
    engine::Ref<engine::GameObject> obj_logo;
    engine::Ref<engine::ui::Slider> slider;

    std::function<bool()> waitLoadSDK;
    std::function<bool()> waitLoadSDKFinished;

    LoadingPanel();
    void Awake() override;
    void Start() override;
    void Loading();
    void OnStartClick();

private:
    engine::Routine LoadRoutine();
    bool startBound_ = false;
};
