// Input-script steps: lines without "frame" served in file order by the
// program's registered actions, with waits in game seconds, skips that are
// reported and never stall the run, and a quit step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/input_script.hpp"
#include "engine/platform/script_actions.hpp"

namespace {
using engine::ScriptActions;

// "probe": N answers Pending N times, then Done; "never" cannot be served;
// "stuck" waits forever. Served lines are recorded with their frame.
class ScriptStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Keeps lines of all types, so a test that expects one line also proves that no other was
        // logged.
        logToken_ = engine::Log::AddListener(
            [this](std::string_view text, std::string_view, engine::LogType) { logged.emplace_back(text); });
        // The first function checks the value while the script is parsed: an empty string accepts
        // it, any other text says what was expected and ends up in the parse error.
        ScriptActions::Register("probe", {[](const nlohmann::json& v) {
                                              return v.is_number_integer() ? std::string() : std::string("a count");
                                          },
                                          [this](ScriptActions::Call& call) {
                                              // call.calls holds the number of earlier calls. With
                                              // the value 2 it is 0, then 1, both Pending, and the
                                              // third call, at 2, is Done.
                                              if (call.calls < call.value.get<int>())
                                                  return ScriptActions::Status::Pending;
                                              served.push_back({call.line, rt.frameCount()});
                                              return ScriptActions::Status::Done;
                                          }});
        // A null check accepts any value. The reason set here becomes the text of the logged line.
        ScriptActions::Register("never", {nullptr, [](ScriptActions::Call& call) {
                                              call.reason = "never: not today";
                                              return ScriptActions::Status::Unservable;
                                          }});
        ScriptActions::Register("stuck",
                                {nullptr, [](ScriptActions::Call&) { return ScriptActions::Status::Pending; }});
    }
    // The probe action and the log listener capture this fixture, so they must be gone before it
    // is destroyed.
    void TearDown() override {
        for (const char* name : {"probe", "never", "stuck"}) ScriptActions::Unregister(name);
        engine::Log::RemoveListener(logToken_);
        engine::Log::SetEcho(true);
    }
    // Parses and plays a script in the fixture's Runtime and returns the frames run. The actions
    // must be registered by now, since parsing looks up their names. A skipped or abandoned step
    // still gives a return value of 0.
    int Run(const char* script, int frames) {
        std::string error;
        engine::HeadlessOptions o;
        o.frames = frames;
        o.render = false;
        o.input = engine::InputScript::Parse(script, &error);
        EXPECT_TRUE(o.input) << error;
        engine::HeadlessRunner runner(rt, o);
        EXPECT_EQ(runner.Run(), 0) << runner.error();
        return static_cast<int>(runner.framesRun());
    }

    engine::Runtime rt;
    std::vector<std::pair<int, int64_t>> served;  // line, frame
    std::vector<std::string> logged;

private:
    int logToken_ = 0;
};
}  // namespace

TEST_F(ScriptStepsTest, StepsRunInFileOrderWithWaitsSkipsAndQuit) {
    const int frames =
        Run("{\"probe\": 2}\n"     // line 1: served on the third frame
            "{\"wait\": 0.5}\n"    // 30 frames after it
            "{\"probe\": 0}\n"     // line 3
            "{\"never\": true}\n"  // line 4: reported, then the next line at once
            "{\"frame\": 2, \"down\": [1, 2]}\n"
            "{\"probe\": 0}\n"  // line 6: one action a frame
            "{\"quit\": true}\n",
            600);
    EXPECT_EQ(served, (std::vector<std::pair<int, int64_t>>{{1, 3}, {3, 33}, {6, 34}}));
    EXPECT_EQ(frames, 35) << "the quit step ends the run after its frame";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "input script line 4: never: not today");
}

TEST_F(ScriptStepsTest, AnActionNeverServedIsGivenUpAfterItsTimeout) {
    // Seconds times 60 frames: a timeout of 60 s gives 3600 frames. The stuck line uses up those,
    // the probe is served at 3601, and the 10 spare frames leave room for it.
    const int timeout = static_cast<int>(engine::InputScript::kServeTimeout * 60);
    Run("{\"stuck\": true}\n{\"probe\": 0}\n", timeout + 10);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].second, timeout + 1) << "the next line is served once the stuck one is given up";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("input script line 1: \"stuck\" was not served within 60 s"), std::string::npos)
        << logged[0];
}

TEST_F(ScriptStepsTest, BadStepLinesFailTheScriptWithTheirLineNumber) {
    const std::pair<const char*, const char*> bad[] = {
        {"{\"jump\": 1}", "line 1: unknown step \"jump\""},  {"\n{\"wait\": -1}", "line 2: \"wait\" must be a number"},
        {"{\"probe\": \"x\"}", "\"probe\": a count"},        {"{\"probe\": 1, \"wait\": 1}", "holds one step"},
        {"{\"frame\": 3, \"probe\": 1}", "expected one of"},
    };
    for (auto [text, why] : bad) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(text, &error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    // Registering a reserved key returns false and leaves nothing to unregister.
    EXPECT_FALSE(
        ScriptActions::Register("wait", {nullptr, [](ScriptActions::Call&) { return ScriptActions::Status::Done; }}))
        << "the script's own keys cannot be taken";
}
