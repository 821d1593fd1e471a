#pragma once
// The placeholder views of the simulated platform, built on the UI canvas:
// a full-screen "advert" (a dark page with the advert kind's name in
// "Node/Text" and a button "Node/CloseButton") and the top and bottom banners
// (a strip with the kind's name in "Node/Text"), and the rewarded "bonus"
// view (a titled panel, "Node/CloseButton" shown after its countdown, see
// SimulatedAdCountdown). They are templates ("ad_views/VideoView",
// "ad_views/TopBanner", "ad_views/BottomBanner", "ad_views/BonusView")
// instantiated under the UI parent "Builtin/UI/UI Form Instances", which is
// made (persistent, on its own canvas above the game's) when the scene has none.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class SimulatedAdCloseButton;

class SimulatedAdViews {
public:
    static constexpr const char* kUiParentPath = "Builtin/UI/UI Form Instances";
    static constexpr const char* kTemplateFolder = "ad_views/";
    static constexpr int kSortingOrder = 900;  // above the game's canvases

    static engine::Transform* UiParent();
    // Instantiates the template under `parent`, at scale 1, position 0, zero
    // offsets, hidden. Null (and `error`) when there is no such template.
    static engine::GameObject* Load(std::string_view templateName, engine::Transform* parent, std::string* error);
    static void RegisterTemplates();

    static void Show(engine::GameObject* view, const std::string& text);
    static void Hide(engine::GameObject* view);
    // The text of "Node/Text" (empty when the view has none).
    static std::string Text(engine::GameObject* view);
    static SimulatedAdCloseButton* CloseButton(engine::GameObject* view);
};
