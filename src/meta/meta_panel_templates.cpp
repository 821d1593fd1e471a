/*
 * Builds the dialogs, the toast, the hint panel and the language row in code, as templates
 * registered under resource paths. Seven builders begin with MakeDialog, which returns the pieces
 * of a common frame; they copy those pieces into the fields of their panel component and then add
 * their own content to the box. MakeDialog leaves the box at zero scale, so something has to scale
 * it up after creation: AddHeartPanel and LanguagePanel do it with the clip from OpenAnimator,
 * whose end event reaches the component through an AnimationEventReceiver. Child names matter
 * wherever a clip finds its targets by them.
 */
#include "src/meta/meta_panel_templates.hpp"

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/animation_event_receiver.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/localize.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/meta/add_heart_panel.hpp"
#include "src/meta/awake_scale.hpp"
#include "src/meta/exit_panel.hpp"
#include "src/meta/language_item.hpp"
#include "src/meta/language_panel.hpp"
#include "src/meta/msg_panel.hpp"
#include "src/meta/no_net_panel.hpp"
#include "src/meta/rate_panel.hpp"
#include "src/meta/sure_panel.hpp"
#include "src/meta/tip_panel.hpp"
#include "src/meta/ui_kit.hpp"
#include "src/meta/xsyd_1_panel.hpp"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {

// The frame every dialog shares: a full-screen root, its backdrop, the box
// (trans_root), a title ribbon and a close button at the box's corner.
struct Dialog {
    GameObject* root = nullptr;
    ui::Image* mask = nullptr;
    GameObject* box = nullptr;
    // Stays null when MakeDialog gets no title term, just as close stays null without a close
    // button, so a builder may use them only if it asked for them.
    ui::Text* title = nullptr;
    ui::Button* close = nullptr;
};

// Creates the backdrop before the box, so the box lies on top of it. No panel component is added
// here; each builder puts its own on the root, and the returned pointers are only a handover to
// it.
Dialog MakeDialog(Transform* parent, const char* name, Vec2 size, std::string titleTerm, bool closeButton = true) {
    Dialog d;
    d.root = UiKit::Layer(name, parent);
    d.mask = UiKit::Mask(&d.root->transform());
    d.box = UiKit::Box(&d.root->transform(), "trans_root", size)->gameObject();
    // The box is invisible until it is scaled up. Its children inherit the scale and appear with
    // it, while things placed directly under the root do not.
    d.box->transform().SetLocalScale({0, 0, 1});
    Transform* box = &d.box->transform();
    if (!titleTerm.empty()) {
        // The ribbon takes 78 percent of the box's width, rounded to whole units, and straddles
        // its upper edge: a box of 860 x 920 gets a ribbon 671 wide, centred at y 454.
        ui::Image* ribbon = UiKit::Box(box, "title", {std::round(size.x * 0.78f), 150}, {0, size.y * 0.5f - 6}, "sprites/ui/panel_title");
        d.title = UiKit::Label(&ribbon->transform(), "txt_title", std::move(titleTerm), {size.x * 0.62f, 110}, {0, 8}, 60,
                               UiKit::Cream());
        d.title->outline.enabled = true;
        d.title->outline.color = UiKit::Outline();
        d.title->outline.distance = {2, -2};
    }
    // Centred 30 units inward from the upper right corner, so most of its 112 units overlap the
    // box while a part sticks out. For 860 x 920 that is (400, 430).
    if (closeButton) d.close = UiKit::IconButton(box, "btn_close", "sprites/ui/button_close", {112, 112},
                                                 {size.x * 0.5f - 30, size.y * 0.5f - 30});
    return d;
}

// An opening clip for panels that open by animator: the root pops in and the
// clip's end calls CloseAni.
ui::Animator* OpenAnimator(GameObject* root) {
    ui::AnimationClip open("open", 0.45f);
    // The track finds the box by the name trans_root, the one MakeDialog gives it. The event comes
    // 0.05 seconds after the scaling is done, so the box has its full size when CloseAni is
    // called. The root also needs a receiver registered for that name, which the builder has to
    // add.
    open.Scale("trans_root", 0, 0.4f, 0, 1, engine::Ease::OutBack).Event(0.45f, "CloseAni");
    auto* a = root->AddComponent<ui::Animator>();
    a->AddState("open", std::move(open));
    return a;
}

// The panel shown before a level starts, and the one UnlockNextLevel_New opens at its end. The box
// holds three parts from top to bottom: the stars, the lucky bag with its prizes, and the play
// button.
GameObject* BuildSurePanel(Transform* parent) {
    Dialog d = MakeDialog(parent, "SurePanel", {920, 1180}, "");
    auto* p = d.root->AddComponent<SurePanel>();
    Transform* box = &d.box->transform();
    p->img_mask = d.mask;
    p->trans_root = d.box;
    p->btn_close = d.close;
    // The panel makes its own ribbon because it needs the Localize of the level text. The height
    // follows the shared rule: 1180 / 2 - 6 = 584.
    ui::Image* ribbon = UiKit::Box(box, "title", {720, 150}, {0, 584}, "sprites/ui/panel_title");
    ui::Text* lv = UiKit::Label(&ribbon->transform(), "txt_level", "LevelN", {560, 110}, {0, 8}, 64, UiKit::Cream());
    lv->outline.enabled = true;
    lv->outline.color = UiKit::Outline();
    p->txt_level = lv->GetComponent<ui::Localize>();
    const float starX[3] = {-200, 0, 200}, starY[3] = {330, 370, 330};
    // The addresses of the three fields let the loop assign them by index, in the same
    // left-to-right order as starX and starY.
    engine::Ref<GameObject>* stars[3] = {&p->star_1, &p->star_2, &p->star_3};
    auto* pop = d.root->AddComponent<AwakeScale>();  // the star slots come in one after another
    for (int i = 0; i < 3; ++i) {
        ui::Image* slot = UiKit::Picture(box, "slot_" + std::to_string(i + 1), "sprites/ui/star_off", {170, 170},
                                         {starX[i], starY[i]});
        // Only the slots are listed. The lit stars are their children and so scale along with
        // them, whether or not a star is shown.
        pop->items.emplace_back(slot->gameObject());
        *stars[i] = UiKit::Picture(&slot->transform(), "star_" + std::to_string(i + 1), "sprites/ui/star_on", {170, 170})
                        ->gameObject();
    }
    ui::Image* bagBg = UiKit::Box(box, "bag_bg", {800, 400}, {0, -10});
    bagBg->color = engine::Color::FromBytes(236, 214, 178);
    Transform* bag = &bagBg->transform();
    ui::Image* glow = UiKit::Picture(bag, "canOpenEffect", "sprites/fx/glow", {380, 380}, {-210, 20});
    glow->color = engine::Color::FromBytes(255, 214, 90);
    p->canOpenEffect = glow->gameObject();
    // The active and inactive bags have the same position and size, so changing one for the other
    // does not shift the picture.
    GameObject* active = UiKit::Picture(bag, "blindBoxActive", "sprites/ui/lucky_bag", {240, 240}, {-210, 20})->gameObject();
    {
        ui::AnimationClip idle("idle", 1.0f, true);
        ui::AnimationClip shake("shake", 1.2f, true);
        // The swing goes to 10 degrees, across to -10 and back to 0 within 0.6 seconds. The clip
        // lasts 1.2, so the bag rests for the second half of every round.
        shake.Rotate("", 0, 0.15f, 0, 10).Rotate("", 0.15f, 0.3f, 10, -10).Rotate("", 0.45f, 0.15f, -10, 0);
        auto* a = active->AddComponent<ui::Animator>();
        a->AddState("idle", std::move(idle));
        a->AddState("shake", std::move(shake));
        // The CanOpen parameter alone moves the bag between resting and shaking, in both
        // directions. The state names have to match those given to AddState.
        a->AddTransition({"idle", "shake", SurePanel::CanOpen, true});
        a->AddTransition({"shake", "idle", SurePanel::CanOpen, false});
        p->shake_Ani = a;
    }
    p->blindBoxActive = active;
    p->blindBoxInactive =
        UiKit::Picture(bag, "blindBoxInactive", "sprites/ui/lucky_bag_off", {240, 240}, {-210, 20})->gameObject();
    p->blindBoxTxt = UiKit::Label(bag, "blindBoxTxt", "NoNetwork", {320, 80}, {-210, -150}, 40)->gameObject();
    GameObject* prizes = ui::CreateUiObject("prizes", bag, {420, 200}, {170, 40});
    // The three prizes stand in a row under one parent, so a single animator on that parent makes
    // them jump together.
    p->jiguang = UiKit::Picture(&prizes->transform(), "jiguang", "sprites/ui/bonus_laser", {160, 160}, {-95, 0})->gameObject();
    p->sanqiu = UiKit::Picture(&prizes->transform(), "sanqiu", "sprites/ui/bonus_three_balls", {170, 170}, {0, 0})->gameObject();
    p->sandan = UiKit::Picture(&prizes->transform(), "sandan", "sprites/ui/bonus_extra_ball", {160, 160}, {95, 0})->gameObject();
    {
        ui::AnimationClip jump("sure_jump", 0.5f);
        // The prizes overshoot to 1.15 in 0.35 seconds and settle at 1 in the remaining 0.15,
        // which uses up the clip's half second exactly.
        jump.Scale("", 0, 0.35f, 0, 1.15f, engine::Ease::OutBack).Scale("", 0.35f, 0.15f, 1.15f, 1);
        auto* a = prizes->AddComponent<ui::Animator>();
        a->AddState("sure_jump", std::move(jump));
        // Starts disabled, so the jump does not run as soon as the panel is made; jump_ani is the
        // handle for enabling it.
        a->SetEnabled(false);
        p->jump_ani = a;
    }
    p->btn_ad = UiKit::TextButton(bag, "btn_ad", "GetBag", {360, 130}, {170, -100}, "sprites/ui/button_yellow", 48);
    // Takes up the same right half of the bag area as the prizes and the advert button, so it is
    // meant as the alternative to them.
    GameObject* none = ui::CreateUiObject("obj_none", bag, {420, 340}, {170, 0});
    UiKit::Label(&none->transform(), "txt_none", "BagFrom7", {400, 170}, {0, 60}, 44);
    ui::Image* plate = UiKit::Box(&none->transform(), "plate", {220, 90}, {0, -90}, "sprites/hud/score_plate");
    p->txt_progress = UiKit::Label(&plate->transform(), "txt_progress", "", {200, 80}, {0, 0}, 50, UiKit::Cream());
    p->obj_none = none;
    ui::Image* handAd = UiKit::Picture(bag, "obj_hand_ad", "sprites/ui/hand", {130, 130}, {300, -190});
    handAd->transform().SetLocalRotation(30);
    p->obj_hand_ad = handAd->gameObject();
    GameObject* tx = ui::CreateUiObject("tx", bag, {10, 10}, {170, 40});
    {
        ui::AnimationClip play("play", 1.0f);
        for (int i = 0; i < 6; ++i) {
            std::string n = "spark_" + std::to_string(i);
            UiKit::Picture(&tx->transform(), n, "sprites/fx/star", {70, 70})->color = engine::Color::FromBytes(255, 230, 120);
            // Six sparks at steps of 60 degrees fly out to an ellipse, wider than it is high:
            // spark_1 ends near (110, 139), spark_0 at (220, 0).
            float a = static_cast<float>(i) * 60.0f * 3.14159265f / 180.0f;
            engine::Vec2 to{std::cos(a) * 220, std::sin(a) * 160};
            // Each spark grows while it flies and begins to fade at 0.3 seconds. The fade ends at
            // 0.9, after the flight at 0.8 and before the clip's end at 1.0, so nothing is cut
            // off.
            play.AnchoredMove(n, 0, 0.8f, {0, 0}, to, engine::Ease::OutCubic).Fade(n, 0.3f, 0.6f, 1, 0).Scale(n, 0, 0.8f, 0.4f, 1.2f);
        }
        // Added after the loop because the finished clip is moved into the animator. Its tracks
        // look for the spark names used above among the children of tx.
        tx->AddComponent<ui::Animator>()->AddState("play", std::move(play));
    }
    p->tx = tx;
    p->btn_ok = UiKit::TextButton(box, "btn_ok", "Play", {480, 170}, {0, -420}, "sprites/ui/button_green", 66);
    // Lies over the lower right corner of the play button, and is made after it so that it is
    // drawn on top.
    ui::Image* hand = UiKit::Picture(box, "obj_hand", "sprites/ui/hand", {130, 130}, {210, -500});
    hand->transform().SetLocalRotation(30);
    p->obj_hand = hand->gameObject();
    return d.root;
}

// Has two hearts at (0, 130): heart_big belongs to the box and scales with it, while obj_heart
// hangs under the root and can be moved or scaled without touching the box.
GameObject* BuildAddHeartPanel(Transform* parent) {
    Dialog d = MakeDialog(parent, "AddHeartPanel", {860, 920}, "MoreLives");
    auto* p = d.root->AddComponent<AddHeartPanel>();
    Transform* box = &d.box->transform();
    p->mask = d.mask;
    p->trans_root = d.box;
    p->btn_close = d.close;
    // A child of the root, so the box's opening scale does not affect it. It is made after the box
    // and therefore lies over it, and stays inactive until it is needed.
    ui::Image* glow = UiKit::Picture(&d.root->transform(), "eff_guang", "sprites/fx/glow", {520, 520}, {0, 90});
    glow->color = engine::Color::FromBytes(255, 120, 150);
    glow->gameObject()->SetActive(false);
    p->eff_guang = glow->gameObject();
    UiKit::Picture(box, "heart_big", "sprites/ui/heart_full", {280, 280}, {0, 130});
    UiKit::Label(box, "txt_des", "RefillDesc", {720, 170}, {0, -90}, 46);
    p->btn_ad = UiKit::TextButton(box, "btn_ad", "Refill", {500, 160}, {0, -300}, "sprites/ui/button_green", 56);
    UiKit::Picture(&p->btn_ad->transform(), "icon", "sprites/ui/icon_ad", {96, 96}, {-190, 6});
    p->obj_heart = UiKit::Picture(&d.root->transform(), "obj_heart", "sprites/ui/heart_full", {120, 120}, {0, 130})->gameObject();
    p->openAni = OpenAnimator(d.root);
    // The animator raises CloseAni by name and this receiver on the same root turns it into a call
    // on the panel. The Ref makes the event harmless if the component has been destroyed by then.
    d.root->AddComponent<engine::ui::AnimationEventReceiver>()->RegisterAnimationEvent(
        "CloseAni", [r = engine::Ref<AddHeartPanel>(p)] {
            if (AddHeartPanel* q = r.Get()) q->CloseAni();
        });
    return d.root;
}

// Hands ExitPanel two heart sprites besides the five pictures, so that the row can be redrawn to
// show the lives left and the one at stake.
GameObject* BuildExitPanel(Transform* parent) {
    Dialog d = MakeDialog(parent, "ExitPanel", {860, 860}, "LeaveLevel");
    auto* p = d.root->AddComponent<ExitPanel>();
    Transform* box = &d.box->transform();
    p->img_mask = d.mask;
    p->trans_root = d.box;
    p->btn_close = d.close;
    p->fall_heart = engine::Sprite::Load("sprites/ui/heart_full");
    p->empty_heart = engine::Sprite::Load("sprites/ui/heart_empty");
    GameObject* row = ui::CreateUiObject("hearts", box, {760, 150}, {0, 120});
    // Centres run from -280 to 280 in steps of 140. With hearts 124 wide this leaves gaps of 16,
    // and the list keeps them from left to right.
    for (int i = 0; i < 5; ++i)
        p->img_stars.emplace_back(UiKit::Picture(&row->transform(), "heart_" + std::to_string(i + 1), "sprites/ui/heart_full",
                                                 {124, 124}, {-280.0f + 140.0f * static_cast<float>(i), 0}));
    ui::Text* minus = UiKit::Label(&row->transform(), "txt_1", "", {160, 110}, {0, 0}, 72, engine::Color::FromBytes(230, 40, 50));
    // Set on the text after creation instead of being passed as a term, so the number is not
    // looked up for translation.
    minus->text = "-1";
    minus->outline.enabled = true;
    minus->outline.color = {1, 1, 1, 0.9f};
    p->txt_1 = minus;
    UiKit::Label(box, "txt_des", "LoseHeart", {740, 160}, {0, -70}, 48);
    p->btn_ok = UiKit::TextButton(box, "btn_ok", "Leave", {440, 160}, {0, -290}, "sprites/ui/button_red", 58);
    return d.root;
}

// Uses the shared frame unchanged. The button's label is a term about settings, while what a press
// does is decided in NoNetPanel, which gets the button through btn_ok.
GameObject* BuildNoNetPanel(Transform* parent) {
    Dialog d = MakeDialog(parent, "NoNetPanel", {860, 800}, "NoConnection");
    auto* p = d.root->AddComponent<NoNetPanel>();
    Transform* box = &d.box->transform();
    p->img_mask = d.mask;
    p->trans_root = d.box;
    p->btn_close = d.close;
    UiKit::Picture(box, "icon", "sprites/ui/lucky_bag_off", {200, 200}, {0, 130});
    UiKit::Label(box, "txt_des", "NoNetDesc", {740, 170}, {0, -60}, 46);
    p->btn_ok = UiKit::TextButton(box, "btn_ok", "OpenSettings", {480, 150}, {0, -260}, "sprites/ui/button_blue", 54);
    return d.root;
}

// A toast and not a dialog: it has no backdrop, no close button and no box to scale up, so it is
// visible at full size from the start.
GameObject* BuildMsgPanel(Transform* parent) {
    GameObject* root = UiKit::Layer("MsgPanel", parent);
    auto* p = root->AddComponent<MsgPanel>();
    ui::Image* toast = UiKit::Box(&root->transform(), "toast", {780, 150}, {0, -260}, "sprites/ui/toast");
    // The toast takes no presses, so whatever lies under it can still be used while a message is
    // showing.
    toast->raycastTarget = false;
    toast->color = {1, 1, 1, 0.92f};
    p->messageText = UiKit::Label(&toast->transform(), "messageText", "AD Loading...", {720, 120}, {}, 50, UiKit::Cream());
    return root;
}

// Asks MakeDialog for no corner button, so d.close is null here. The field btn_close gets the
// Cancel button at the lower right instead.
GameObject* BuildTipPanel(Transform* parent) {
    Dialog d = MakeDialog(parent, "TipPanel", {840, 660}, "", false);
    auto* p = d.root->AddComponent<TipPanel>();
    Transform* box = &d.box->transform();
    p->img_mask = d.mask;
    p->trans_root = d.box;
    // The title is a plain label inside the box in place of the frame's ribbon, and like the
    // description it is exposed so that TipPanel can fill in the text.
    p->txt_title = UiKit::Label(box, "txt_title", "", {740, 100}, {0, 230}, 58);
    p->txt_des = UiKit::Label(box, "txt_des", "", {720, 280}, {0, 40}, 54);
    p->btn_ok = UiKit::TextButton(box, "btn_ok", "OK", {320, 140}, {-180, -210}, "sprites/ui/button_green", 56);
    p->btn_close = UiKit::TextButton(box, "btn_close", "Cancel", {320, 140}, {180, -210}, "sprites/ui/button_grey", 56);
    return d.root;
}

// Five star buttons with both star sprites handed over, so that RatePanel can show a rating by
// changing pictures on the buttons themselves.
GameObject* BuildRatePanel(Transform* parent) {
    Dialog d = MakeDialog(parent, "RatePanel", {880, 860}, "RateUs");
    auto* p = d.root->AddComponent<RatePanel>();
    Transform* box = &d.box->transform();
    p->img_mask = d.mask;
    p->trans_root = d.box;
    p->btn_close = d.close;
    p->grey_star = engine::Sprite::Load("sprites/ui/star_off");
    p->shinny_star = engine::Sprite::Load("sprites/ui/star_on");
    UiKit::Label(box, "txt_des", "RateDesc", {760, 160}, {0, 170}, 48);
    auto* pop = d.root->AddComponent<AwakeScale>();  // the stars come in one after another
    // k counts from one for the names btn_star1 to btn_star5, while the lists count from zero. The
    // centres run from -300 for k = 1 to 300 for k = 5.
    for (int k = 1; k <= 5; ++k) {
        ui::Button* b = UiKit::IconButton(box, "btn_star" + std::to_string(k), "sprites/ui/star_on", {140, 140},
                                          {-300.0f + 150.0f * static_cast<float>(k - 1), 0});
        p->btn_star.emplace_back(b);
        // The picture is the button's own Image, so btn_star[i] and img_stars[i] refer to the same
        // object, and changing the sprite leaves the button working.
        p->img_stars.emplace_back(b->GetComponent<ui::Image>());
        pop->items.emplace_back(b->gameObject());
    }
    p->btn_submit = UiKit::TextButton(box, "btn_submit", "Submit", {440, 150}, {0, -250}, "sprites/ui/button_green", 56);
    return d.root;
}

// Built without MakeDialog, so the box is at full scale at once and needs no opening step. The
// backdrop is lighter, at 0.35 opacity, which keeps the playing field behind it visible.
GameObject* BuildXsyd1Panel(Transform* parent) {
    GameObject* root = UiKit::Layer("XSYD_1_Panel", parent);
    auto* p = root->AddComponent<XSYD_1_Panel>();
    UiKit::Mask(&root->transform())->color = {0, 0, 0, 0.35f};
    ui::Image* box = UiKit::Box(&root->transform(), "trans_root", {860, 440});
    // Anchored to the bottom of the screen, so box and hand keep their distance on screens of
    // different heights. The box's lower edge is at 700 - 220 = 480, and the hand's top at 380 +
    // 80 = 460 stays just below it.
    UiKit::Anchor(box->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 700});
    UiKit::Label(&box->transform(), "txt_des", "AimHint", {760, 200}, {0, 70}, 50);
    p->btn_ok = UiKit::TextButton(&box->transform(), "btn_ok", "GotIt", {380, 140}, {0, -120}, "sprites/ui/button_green", 54);
    ui::Image* hand = UiKit::Picture(&root->transform(), "hand", "sprites/ui/hand", {160, 160});
    UiKit::Anchor(hand->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {120, 380});
    ui::AnimationClip drag("drag", 1.6f, true);
    // The hand goes from 120 to -120 and back in two halves of 0.8 seconds, which fill the clip,
    // so the loop closes without a jump. The positions count from the hand's bottom anchor, as set
    // above.
    drag.AnchoredMove("hand", 0, 0.8f, {120, 380}, {-120, 380}, engine::Ease::InOutSine)
        .AnchoredMove("hand", 0.8f, 0.8f, {-120, 380}, {120, 380}, engine::Ease::InOutSine);
    root->AddComponent<ui::Animator>()->AddState("drag", std::move(drag));
    return root;
}

// The grid is left empty here; the rows come from the separate LanguageItem template and have to
// be put under content.
GameObject* BuildLanguagePanel(Transform* parent) {
    Dialog d = MakeDialog(parent, "LanguagePanel", {980, 1560}, "Language");
    auto* p = d.root->AddComponent<LanguagePanel>();
    Transform* box = &d.box->transform();
    p->img_mask = d.mask;
    p->trans_root = d.box;
    p->btn_close = d.close;
    // Room for two columns and eight rows: 2 * 444 + 16 = 904 wide and 8 * 140 + 7 * 12 = 1204
    // high, so sixteen languages fit. The lower edge is at 40 - 602 = -562, which leaves 23 units
    // above the confirm button. More rows would run into it.
    GameObject* content = ui::CreateUiObject("content", box, {904, 8 * 140 + 7 * 12}, {0, 40});
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    // The same size as the box in BuildLanguageItem, whose children are placed for it; change both
    // together.
    grid->cellSize = {444, 140};
    grid->spacing = {16, 12};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    p->content = content;
    // Sits on the grid object for the rows to join. BuildLanguageItem does not assign a group to
    // its toggle, so this has to be done when the rows are created.
    p->toggleGroup = content->AddComponent<ui::ToggleGroup>();
    p->btn_confirm = UiKit::TextButton(box, "btn_confirm", "OK", {420, 150}, {0, -660}, "sprites/ui/button_green", 56);
    p->openAni = OpenAnimator(d.root);
    // Without this registration the event at the end of the opening clip would not reach
    // LanguagePanel.
    d.root->AddComponent<engine::ui::AnimationEventReceiver>()->RegisterAnimationEvent(
        "CloseAni", [r = engine::Ref<LanguagePanel>(p)] {
            if (LanguagePanel* q = r.Get()) q->CloseAni();
        });
    return d.root;
}

// The box picture itself is the root of the row. Flag, name and check mark sit side by side within
// its 444 units: -202 to -90, -88 to 132 and 134 to 210.
GameObject* BuildLanguageItem(Transform* parent) {
    ui::Image* bg = UiKit::Box(parent, "LanguageItem", {444, 140}, {}, "sprites/ui/panel");
    bg->color = engine::Color::FromBytes(250, 238, 214);
    GameObject* row = bg->gameObject();
    auto* item = row->AddComponent<LanguageItem>();
    item->flag = UiKit::Picture(&row->transform(), "flag", "sprite/UI/Setting/ui_Country_icon_1", {112, 84}, {-146, 0});
    ui::Text* name = UiKit::Label(&row->transform(), "country", "", {220, 100}, {22, 0}, 42);
    item->country = name;
    ui::Image* check = UiKit::Picture(&row->transform(), "Checkmark", "sprites/ui/icon_check", {76, 76}, {172, 0});
    auto* t = row->AddComponent<ui::Toggle>();
    // As the toggle's graphic, the check mark shows and hides with the toggle's state, with no
    // code in LanguageItem needed for it. With the transition set to None, the row does not change
    // its look on a press.
    t->graphic = check;
    t->transition = ui::Transition::None;
    item->toggle = t;
    return row;
}

}  // namespace

// Has to run before any of these panels is requested, since the path is the only link between a
// request and its builder. Three paths are constants of the component; the others are written out
// here and have to match the text used by whoever opens the panel.
void MetaPanelTemplates::RegisterAll() {
    using R = engine::Resources;
    R::RegisterPrefab("panel/SurePanel", BuildSurePanel);
    R::RegisterPrefab("panel/AddHeartPanel", BuildAddHeartPanel);
    R::RegisterPrefab("panel/ExitPanel", BuildExitPanel);
    R::RegisterPrefab("panel/NoNetPanel", BuildNoNetPanel);
    R::RegisterPrefab("panel/MsgPanel", BuildMsgPanel);
    R::RegisterPrefab(TipPanel::path, BuildTipPanel);
    R::RegisterPrefab(RatePanel::path, BuildRatePanel);
    R::RegisterPrefab("panel/XSYD_1_Panel", BuildXsyd1Panel);
    R::RegisterPrefab("panel/LanguagePanel", BuildLanguagePanel);
    R::RegisterPrefab(LanguageItem::path, BuildLanguageItem);
}
