/*
 * Builds advert views in code, registers them as prefab templates and manages their instances.
 * Load makes sure the templates are registered, instantiates one under a parent, corrects its
 * placement and returns it inactive; Show then sets its text, moves it to the front and activates
 * it. Builders and lookups are tied by fixed child paths such as Node/Text and Node/CloseButton,
 * some of which the countdown uses too, so renaming a child cuts off the code that finds it.
 * UiParent supplies a canvas layer to hang views on and creates what is absent.
 */
#include "src/framework/simulated_ad_views.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/localize.hpp"
#include "src/framework/simulated_ad_close_button.hpp"
#include "src/framework/simulated_ad_countdown.hpp"

using engine::GameObject;
using engine::Transform;
namespace ui = engine::ui;

namespace {

// Adds the component only if the object has none, so builders can call this again on the same
// object just to fetch it.
ui::RectTransform* Rect(GameObject* go) {
    auto* rt = go->GetComponent<ui::RectTransform>();
    return rt ? rt : go->AddComponent<ui::RectTransform>();
}

// The RectTransform is added right away, so objects made here can be placed by anchors.
GameObject* Child(const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    Rect(go);
    return go;
}

// The given size is also the upper limit of the best fit, and long text may shrink to 12. A size
// below 12 would put the minimum above the maximum.
void Label(GameObject* go, int size, engine::Color color) {
    auto* t = go->AddComponent<ui::Text>();
    t->fontSize = size;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->color = color;
    t->bestFit = true;
    t->maxSize = size;
    t->minSize = 12;
}

// A strip across the screen, anchored at the top (y = 1) or the bottom (y = 0).
GameObject* BuildBanner(Transform* parent, float anchorY, const char* name) {
    GameObject* root = Child(name, parent);
    auto* rt = Rect(root);
    // Both vertical anchors and the pivot sit on the same edge, so the strip grows inward: with 1
    // it hangs 160 units down from the top, with 0 it rises 160 from the bottom. The horizontal
    // anchors span the parent, so a width of 0 in sizeDelta means full width.
    rt->anchorMin = {0, anchorY};
    rt->anchorMax = {1, anchorY};
    rt->pivot = {0.5f, anchorY};
    rt->sizeDelta = {0, 160};
    root->AddComponent<ui::Image>()->color = engine::Color::FromBytes(40, 40, 48, 230);
    GameObject* node = Child("Node", &root->transform());
    Rect(node)->Stretch();
    GameObject* text = Child("Text", &node->transform());
    Rect(text)->Stretch();
    Label(text, 48, engine::Color::FromBytes(255, 220, 90));
    return root;
}

GameObject* BuildVideo(Transform* parent) {
    GameObject* root = Child("VideoView", parent);
    Rect(root)->Stretch();
    root->AddComponent<ui::Image>()->color = engine::Color::FromBytes(12, 12, 18, 245);  // blocks the game below
    GameObject* node = Child("Node", &root->transform());
    Rect(node)->Stretch();
    GameObject* text = Child("Text", &node->transform());
    auto* trt = Rect(text);
    // A band across the middle, 80% of the parent's width and 20% of its height; the zero
    // sizeDelta makes it fill exactly that area.
    trt->anchorMin = {0.1f, 0.4f};
    trt->anchorMax = {0.9f, 0.6f};
    trt->sizeDelta = {0, 0};
    Label(text, 72, engine::Color::White());

    GameObject* close = Child("CloseButton", &node->transform());
    auto* crt = Rect(close);
    // Anchors and pivot share the upper right corner, so the offset below leaves 40 units between
    // the button and both edges.
    crt->anchorMin = crt->anchorMax = {1, 1};
    crt->pivot = {1, 1};
    crt->sizeDelta = {140, 140};
    crt->SetAnchoredPosition({-40, -40});
    close->AddComponent<ui::Image>()->color = engine::Color::FromBytes(200, 60, 60);
    close->AddComponent<SimulatedAdCloseButton>();
    GameObject* x = Child("Text", &close->transform());
    Rect(x)->Stretch();
    Label(x, 80, engine::Color::White());
    x->GetComponent<ui::Text>()->text.assign(1, 'X');  // g++ 12 -O3 warns wrongly (-Wrestrict) on = "X"
    return root;
}

// The rewarded view: the game's dialog box on a dimmed page, with a ribbon
// title, the gift, a line of thanks, a bar filling over the wait and the
// countdown under it; the close button is hidden until the countdown ends.
// Rows of data (parent paths from the view's root), walked by one loop.
struct BonusRow {
    // Joined to parent, this forms the path SimulatedAdCountdown searches for, as with
    // Node/Panel/Countdown and Node/Panel/Bar/Fill.
    const char* name;
    const char* parent;
    // Values may pass 1: the ribbon's top at 1.05 makes it stand out above the panel by 5% of the
    // panel's height.
    engine::Vec2 anchorMin, anchorMax;  // in the parent's rectangle
    const char* sprite;                 // nullptr: no image
    // Read only on rows with a sprite. Simple also keeps the sprite's proportions, and Filled
    // starts empty.
    ui::ImageType type;
    const char* term;  // a label's translation; "" for a label set by the countdown; nullptr: no label
    // Size and color are read only on rows that have a term, so image rows leave them at 0 and {}.
    int fontSize;
    engine::Color color;
};

constexpr engine::Color kInk = engine::Color::FromBytes(92, 52, 28);
constexpr engine::Color kRibbonInk = engine::Color::White();

// clang-format off
const BonusRow kBonusRows[] = {
    {"Panel", "Node", {0.07f, 0.30f}, {0.93f, 0.69f}, "sprites/ui/panel", ui::ImageType::Sliced, nullptr, 0, {}},
    {"Ribbon", "Node/Panel", {0.16f, 0.89f}, {0.84f, 1.05f}, "sprites/ui/panel_title", ui::ImageType::Sliced,
     nullptr, 0, {}},
    {"Title", "Node/Panel/Ribbon", {0.05f, 0.12f}, {0.95f, 0.92f}, nullptr, ui::ImageType::Simple, "AdBonusTitle",
     56, kRibbonInk},
    {"Gift", "Node/Panel", {0.32f, 0.50f}, {0.68f, 0.87f}, "sprites/ui/lucky_bag", ui::ImageType::Simple, nullptr,
     0, {}},
    {"Body", "Node/Panel", {0.07f, 0.33f}, {0.93f, 0.50f}, nullptr, ui::ImageType::Simple, "AdBonusBody", 38, kInk},
    {"Bar", "Node/Panel", {0.14f, 0.21f}, {0.86f, 0.28f}, "sprites/ui/progress_bg", ui::ImageType::Sliced, nullptr,
     0, {}},
    {"Fill", "Node/Panel/Bar", {0.0f, 0.0f}, {1.0f, 1.0f}, "sprites/ui/progress_fill", ui::ImageType::Filled,
     nullptr, 0, {}},
    {"Countdown", "Node/Panel", {0.07f, 0.06f}, {0.93f, 0.19f}, nullptr, ui::ImageType::Simple, "", 44, kInk},
};
// clang-format on

GameObject* BuildBonus(Transform* parent) {
    GameObject* root = Child("BonusView", parent);
    Rect(root)->Stretch();
    root->AddComponent<ui::Image>()->color = engine::Color::FromBytes(8, 10, 24, 200);  // blocks the game below
    GameObject* node = Child("Node", &root->transform());
    Rect(node)->Stretch();

    // Each row looks its parent up among the objects made so far, so Node is created above, Panel
    // comes before Ribbon, and Bar before Fill.
    for (const BonusRow& r : kBonusRows) {
        Transform* at = root->transform().Find(r.parent);
        HEXPOP_ASSERT(at);  // a row names a parent built before it
        GameObject* go = Child(r.name, at);
        auto* rt = Rect(go);
        rt->anchorMin = r.anchorMin;
        rt->anchorMax = r.anchorMax;
        // With no size added, a row covers just its anchor fractions: Bar runs from 0.14 to 0.86,
        // which is 72% of the panel's width.
        rt->sizeDelta = {0, 0};
        rt->SetAnchoredPosition({0, 0});  // places it by its new anchors
        if (r.sprite) {
            auto* img = go->AddComponent<ui::Image>();
            img->SetSprite(engine::Sprite::Load(r.sprite));
            img->type = r.type;
            img->preserveAspect = r.type == ui::ImageType::Simple;
            // Decorative images stay out of pointer hits; covering the page is left to the root's
            // image.
            img->raycastTarget = false;
            if (r.type == ui::ImageType::Filled) img->SetFillAmount(0);  // the countdown fills it
        }
        if (r.term) {
            Label(go, r.fontSize, r.color);
            // A label with an empty term gets no Localize, so its text is left to
            // SimulatedAdCountdown.
            if (*r.term) go->AddComponent<ui::Localize>()->SetTerm(r.term);
        }
    }

    // The game's round close button, on the box's upper right corner.
    GameObject* close = Child("CloseButton", &node->transform());
    auto* crt = Rect(close);
    // Both anchors meet in one point, so the button keeps its 128 units whatever the screen size.
    // The point lies just inside the panel's corner, which is at 0.93 and 0.69 of Node.
    crt->anchorMin = crt->anchorMax = {0.90f, 0.675f};
    crt->sizeDelta = {128, 128};
    crt->SetAnchoredPosition({0, 0});
    auto* x = close->AddComponent<ui::Image>();
    x->SetSprite(engine::Sprite::Load("sprites/ui/button_close"));
    x->preserveAspect = true;
    close->AddComponent<SimulatedAdCloseButton>();
    close->SetActive(false);
    // Adding the component starts no wait: its Update does nothing until Begin, which whoever
    // shows the view has to call, as Show does not.
    root->AddComponent<SimulatedAdCountdown>();
    return root;
}

}  // namespace

// Can be called repeatedly. A path that already has a prefab is left alone, so a template
// registered earlier takes precedence over the one built here.
void SimulatedAdViews::RegisterTemplates() {
    struct Entry {
        const char* name;
        engine::PrefabBuilder build;
    };
    // Each lambda fits a builder to the one-argument form; the two banners share a builder and
    // differ in edge and name.
    const Entry entries[] = {
        {"VideoView", [](Transform* p) { return BuildVideo(p); }},
        {"TopBanner", [](Transform* p) { return BuildBanner(p, 1, "TopBanner"); }},
        {"BottomBanner", [](Transform* p) { return BuildBanner(p, 0, "BottomBanner"); }},
        {"BonusView", [](Transform* p) { return BuildBonus(p); }},
    };
    for (const Entry& e : entries) {
        std::string path(kTemplateFolder);
        path.append(e.name);
        if (!engine::Resources::HasPrefab(path)) engine::Resources::RegisterPrefab(path, e.build);
    }
}

// Looks for the finished path first, then for Builtin and the UI object under it, creating only
// what is absent. kUiParentPath has to lead to the object made at the end, or each call would add
// another one.
Transform* SimulatedAdViews::UiParent() {
    if (GameObject* found = GameObject::Find(kUiParentPath)) return &found->transform();
    GameObject* builtin = GameObject::Find("Builtin");
    if (!builtin) {
        builtin = GameObject::Create("Builtin");
        // Keeps the layer and the views under it when another scene is loaded.
        GameObject::DontDestroyOnLoad(builtin);
    }
    Transform* uiT = builtin->transform().Find("UI");
    GameObject* uiGo = uiT ? uiT->gameObject() : GameObject::Create("UI", &builtin->transform());
    // A canvas that is already there keeps its own sorting order; only one added here is set up.
    if (!uiGo->GetComponent<ui::Canvas>()) {
        auto* canvas = uiGo->AddComponent<ui::Canvas>();
        canvas->sortingOrder = kSortingOrder;
        canvas->ApplyScreen();
    }
    GameObject* forms = Child("UI Form Instances", &uiGo->transform());
    Rect(forms)->Stretch();
    return &forms->transform();
}

// Gives nullptr for a name without a template or a builder that made nothing, with the reason in
// error if given. Otherwise the view comes back hidden, and the caller shows it when ready.
GameObject* SimulatedAdViews::Load(std::string_view templateName, Transform* parent, std::string* error) {
    RegisterTemplates();
    std::string path(kTemplateFolder);
    path.append(templateName);
    if (!engine::Resources::HasPrefab(path)) {
        if (error) *error = "no view template";
        return nullptr;
    }
    GameObject* view = engine::Resources::Instantiate(path, parent);
    if (!view) {
        if (error) *error = "the template built nothing";
        return nullptr;
    }
    view->transform().SetLocalScale({1, 1, 1});
    view->transform().SetLocalPosition({0, 0, 0});
    auto* rt = Rect(view);
    // Set after the local position, so the placement relative to the anchors is the one that
    // stands.
    rt->SetAnchoredPosition({0, 0});
    // A view that spans its parent on an axis loses its offsets there; a
    // banner keeps its height.
    if (rt->anchorMin.x != rt->anchorMax.x) rt->sizeDelta.x = 0;
    if (rt->anchorMin.y != rt->anchorMax.y) rt->sizeDelta.y = 0;
    view->SetActive(false);
    return view;
}

void SimulatedAdViews::Show(GameObject* view, const std::string& text) {
    if (!view) return;
    // BonusView has no Node/Text, so for it the given text is dropped and its labels stay as
    // built.
    if (Transform* t = view->transform().Find("Node/Text"))
        if (auto* label = t->gameObject()->GetComponent<ui::Text>()) label->text = text;
    // Siblings are drawn in order, so the last one covers views shown before it.
    view->transform().SetAsLastSibling();
    view->SetActive(true);
}

// Only deactivates the view, so the same instance can be shown again later.
void SimulatedAdViews::Hide(GameObject* view) {
    if (view) view->SetActive(false);
}

// An empty result can mean a null view, a view without Node/Text or a label that is blank.
std::string SimulatedAdViews::Text(GameObject* view) {
    if (!view) return {};
    Transform* t = view->transform().Find("Node/Text");
    auto* label = t ? t->gameObject()->GetComponent<ui::Text>() : nullptr;
    return label ? label->text : std::string();
}

// VideoView and BonusView both keep their button at this path, so callers can hook onClick without
// knowing which they have. Banners have none and give nullptr.
SimulatedAdCloseButton* SimulatedAdViews::CloseButton(GameObject* view) {
    if (!view) return nullptr;
    Transform* t = view->transform().Find("Node/CloseButton");
    return t ? t->gameObject()->GetComponent<SimulatedAdCloseButton>() : nullptr;
}
