// Aiming without a pointer, through the real scene: the arrows turn the aim
// (Shift by fine steps that repeat when held), the guide line shows for it as
// for a drag, Space fires along it and Tab swaps; a controller's stick points
// the aim, its triggers step it, A fires, X swaps, B is the back key; a panel
// over the shooter keeps the keys for itself, and the pointer takes the aim
// back. The controller also as SDL's virtual game controller, through the
// window runner.
#include <SDL.h>

#include "engine/input/back_key.hpp"
#include "engine/platform/window_runner.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/shooter/key_aim.hpp"
#include "tests/shooter/shooter_fixture.hpp"

namespace {

constexpr const char* kBoard = R"(
  r   r   r   r   r   y   y   y   y   y   C
    b   b   b   b   b   g   g   g   g   g
)";

Level KeyRow() {
    Level row = TestStageRow(8);
    row.Colour = "1:2:3:4";
    return row;
}

class KeyAimTest : public ShooterTest {
protected:
    void TearDown() override {
        engine::Input::Reset();
        ShooterTest::TearDown();
    }
    KeyAim* Aim() const { return bc->gameObject()->GetComponent<KeyAim>(); }
    // A key pressed for one frame (down, a frame, up).
    void Tap(int32_t key) {
        engine::Input::KeyDown(key);
        Frames(1);
        engine::Input::KeyUp(key);
    }
    void Button(int button) {
        engine::Input::ControllerButtonDown(button);
        Frames(1);
        engine::Input::ControllerButtonUp(button);
    }
    // The direction of the line's first segment, degrees from +x.
    float LineAngle() const {
        const engine::Vec3 d = bc->points.at(1) - bc->points.at(0);
        return std::atan2(d.y, d.x) * engine::kRad2Deg;
    }
};

}  // namespace

TEST_F(KeyAimTest, ArrowsTurnTheAimAndTheLineShowsAsForADrag) {
    ASSERT_NO_FATAL_FAILURE(Start(KeyRow(), kBoard));
    KeyAim* aim = Aim();
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(bc->aiming) << "nothing until a key is used";

    // Held Left: kTurnSpeed a second, counter-clockwise.
    engine::Input::KeyDown(SDLK_LEFT);
    Frames(30);
    engine::Input::KeyUp(SDLK_LEFT);
    Frames(1);
    EXPECT_NEAR(aim->angle, 90 + KeyAim::kTurnSpeed * 30 / 60, 1e-3f);
    EXPECT_TRUE(bc->aiming);
    ASSERT_GE(bc->points.size(), 2u);
    EXPECT_NEAR(LineAngle(), aim->angle, 0.01f) << "the guide line follows the aim";
    EXPECT_TRUE(bc->line->tLine->gameObject()->activeSelf());

    // Shift: one fine step a press; held, it repeats after kRepeatDelay every kRepeatEvery.
    const float before = aim->angle;
    engine::Input::KeyDown(SDLK_LSHIFT);
    Tap(SDLK_RIGHT);
    Frames(1);
    EXPECT_NEAR(aim->angle, before - KeyAim::kFineStep, 1e-4f);
    Tap(SDLK_RIGHT);
    Frames(1);
    EXPECT_NEAR(aim->angle, before - 2 * KeyAim::kFineStep, 1e-4f);
    engine::Input::KeyDown(SDLK_LEFT);
    Frames(60);  // 1 s: the press, then repeats at 0.35, 0.40 ... 0.95 s: 14 steps
    engine::Input::KeyUp(SDLK_LEFT);
    engine::Input::KeyUp(SDLK_LSHIFT);
    Frames(1);
    EXPECT_NEAR(aim->angle, before + 12 * KeyAim::kFineStep, 1e-3f);

    // The aim stops short of flat.
    engine::Input::KeyDown(SDLK_RIGHT);
    Frames(240);
    engine::Input::KeyUp(SDLK_RIGHT);
    Frames(1);
    EXPECT_EQ(aim->angle, KeyAim::kMinAngle);

    // A press of the pointer takes the aim back.
    Press(Direction(100));
    EXPECT_FALSE(aim->active);
    EXPECT_NEAR(LineAngle(), 100, 0.5f);
    Release();
}

TEST_F(KeyAimTest, SpaceFiresAlongTheAimAndTabSwaps) {
    ASSERT_NO_FATAL_FAILURE(Start(KeyRow(), kBoard));
    const std::vector<int32_t> queue = Queue();
    Tap(SDLK_TAB);
    Frames(20);
    EXPECT_EQ(Queue(), (std::vector<int32_t>{queue[1], queue[0]})) << "swapped as the swap button does";

    ASSERT_TRUE(RunUntil([this] { return Ready(); }));
    engine::Input::KeyDown(SDLK_RIGHT);
    Frames(20);
    engine::Input::KeyUp(SDLK_RIGHT);
    const float angle = Aim()->angle;
    engine::Ref<Bullet> ball = bc->Bullets().front();
    const int32_t count = bc->BallCount;
    Tap(SDLK_SPACE);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->fired());
    EXPECT_EQ(bc->BallCount, count - 1);
    EXPECT_NEAR(std::atan2(ball->velocity.y, ball->velocity.x) * engine::kRad2Deg, angle, 1e-3f);
    EXPECT_FALSE(bc->aiming) << "the line goes as at a release";
    ASSERT_NE(AwaitShootOver(), nullptr);
    // Once the next ball is ready the line is back, at the same aim.
    ASSERT_TRUE(RunUntil([this] { return Ready() && bc->aiming; }, 300));
    EXPECT_NEAR(LineAngle(), angle, 0.01f);
}

TEST_F(KeyAimTest, APanelOverTheShooterKeepsTheKeys) {
    ASSERT_NO_FATAL_FAILURE(Start(KeyRow(), kBoard));
    engine::GameObject* canvas = engine::ui::CreateCanvas("PanelCanvas", 10);
    engine::GameObject* panel = engine::ui::CreateUiObject("panel", &canvas->transform());
    auto* rect = engine::ui::RectOf(panel);
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    panel->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.5f};
    Frames(1);
    const std::vector<int32_t> queue = Queue();
    Tap(SDLK_TAB);
    Tap(SDLK_SPACE);
    Frames(20);
    EXPECT_EQ(Queue(), queue);
    EXPECT_EQ(bc->BallCount, 30);
    EXPECT_FALSE(bc->aiming);
    engine::Object::Destroy(canvas);
    Frames(1);
    Tap(SDLK_SPACE);
    EXPECT_EQ(bc->BallCount, 29) << "the panel gone, the key fires";
}

TEST_F(KeyAimTest, TheControllerAimsWithTheStickStepsWithTheTriggersAndFiresWithA) {
    ASSERT_NO_FATAL_FAILURE(Start(KeyRow(), kBoard));
    KeyAim* aim = Aim();
    // Up and to the left: SDL's stick y grows downward.
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.5f);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.5f);
    Frames(1);
    EXPECT_NEAR(aim->angle, 135, 1e-3f);
    EXPECT_TRUE(bc->aiming);
    // Inside the dead zone the stick lets the aim be; down and to the right holds the flattest right aim.
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.1f);
    Frames(1);
    EXPECT_NEAR(aim->angle, 135, 1e-3f);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.7f);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.7f);
    Frames(1);
    EXPECT_EQ(aim->angle, KeyAim::kMinAngle);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, -1);
    Frames(1);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(1);
    EXPECT_NEAR(aim->angle, 90, 1e-3f);
    // A trigger pulled: one fine step, to the left.
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9f);
    Frames(1);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    Frames(1);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Frames(1);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Frames(1);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Frames(1);
    engine::Input::ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Frames(1);
    EXPECT_NEAR(aim->angle, 90 - KeyAim::kFineStep, 1e-4f);

    const std::vector<int32_t> queue = Queue();
    Button(SDL_CONTROLLER_BUTTON_X);
    Frames(20);
    EXPECT_EQ(Queue(), (std::vector<int32_t>{queue[1], queue[0]}));
    ASSERT_TRUE(RunUntil([this] { return Ready(); }));
    engine::Ref<Bullet> ball = bc->Bullets().front();
    Button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->fired());
    EXPECT_NEAR(std::atan2(ball->velocity.y, ball->velocity.x) * engine::kRad2Deg, 90 - KeyAim::kFineStep, 1e-3f);

    // B is the back key (the runners offer its press at the start of the frame).
    int backs = 0;
    const int token = engine::BackKey::Push([&backs] { return ++backs > 0; });
    engine::Input::ControllerButtonDown(SDL_CONTROLLER_BUTTON_B);
    Frames(1);
    EXPECT_EQ(engine::BackKey::DispatchFrame(), engine::BackKey::Press::Claimed);
    engine::Input::ControllerButtonUp(SDL_CONTROLLER_BUTTON_B);
    engine::BackKey::Remove(token);
    EXPECT_EQ(backs, 1);
}

TEST_F(KeyAimTest, SdlsVirtualControllerAimsAndFiresThroughTheWindowRunner) {
    // The dummy video driver's window never has the focus, and SDL holds back
    // a controller's events from an unfocused program unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(Start(KeyRow(), kBoard));
    engine::WindowRunner runner(rt, {});
    if (!runner.Open()) GTEST_SKIP() << runner.error();
    engine::Screen::SetResolution(540, 960);  // the window's area is the headless screen

    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "hexpop test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device)) << "SDL maps a virtual game controller by itself";
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // What the runner's loop does each frame: SDL's events, then the frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) runner.HandleEvent(e);
            rt.Frame(kDt);
        }
    };
    frames(2);                                           // the runner opens the controller it is told of
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(id);  // the runner's, to move its stick and press its buttons
    ASSERT_NE(pad, nullptr);
    // The stick up and to the right at 60°: x = cos, y = -sin (SDL's y down).
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(0.5f * 32767));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-0.8660254f * 32767));
    frames(1);
    EXPECT_NEAR(Aim()->angle, 60, 0.01f);
    EXPECT_TRUE(bc->aiming);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    engine::Ref<Bullet> ball = bc->Bullets().front();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    frames(1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    frames(1);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->fired());
    EXPECT_NEAR(std::atan2(ball->velocity.y, ball->velocity.x) * engine::kRad2Deg, 60, 0.01f);

    // Unplugged while a trigger is pulled: nothing stays pulled.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    frames(1);
    EXPECT_GT(engine::Input::GetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.99f);
    SDL_JoystickDetachVirtual(device);
    frames(2);
    EXPECT_EQ(engine::Input::GetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0);
}
