// Runs with the network state check on that give the same trace every time:
// headless runs wait for their answers, and a recorded run's answers (and
// network state) come back from its replay without the network.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/input/input_log.hpp"
#include "engine/platform/replay_file.hpp"
#include "src/app/run_replay.hpp"
#include "tests/framework/net/startup_net_run.hpp"
#include "tests/support/loopback_http_server.hpp"

namespace {
namespace fs = std::filesystem;

// Compares whole traces of start-up runs to show that network answers do not make them vary. One
// test repeats a run that waits for its answers, and another records a paced run, turns it into
// replay text and plays that back on a machine that reads as having no network. The last two tests
// feed hand-written replay lines and answers to the parser and to CheckAnswers. The waiting
// switch, the input log and the clock routing belong to the process, so the fixture's destructor
// puts them back after each test.
class WebAnswersTest : public testing::Test {
protected:
    WebAnswersTest() : base_(fs::temp_directory_path() / ("hexpop-web-answers-" + std::to_string(::getpid()))) {}
    // Runs after a failed assertion as well, so a test that stops halfway leaves no recording,
    // routed clock or waiting switch to the next one.
    ~WebAnswersTest() override {
        WebRequestComponent::awaitAnswers = false;
        engine::InputLog::Reset();
        RunReplay::RouteClocks(false);
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    StartupNetRun Run(const std::string& name) {
        StartupNetRun run;
        // Each run has its own directory, so no saved data carries over from one run to the next
        // and changes its trace.
        run.dir = base_ / name;
        run.checkUrl1 = refusing_.Url();
        run.checkUrl2 = answering_.Url();
        run.framesAfterForeground = 90;
        // Running all 90 frames, and not stopping when the check ends, gives the compared traces
        // the same length in frames.
        run.stopWhenChecked = false;
        return run;
    }

    fs::path base_;
    // The servers live as long as the test, so its runs share the same addresses. Request lines in
    // the trace carry the address, and a new port would make equal runs differ.
    LoopbackHttpServer::Refusing refusing_;
    LoopbackHttpServer answering_{LoopbackHttpServer::Mode::Answer};
};

TEST_F(WebAnswersTest, FiveHeadlessRunsAgainstTheSameServersGiveOneTrace) {
    answering_.SetDelay(std::chrono::milliseconds(30));  // many unpaced frames
    // Nothing paces these runs. It is this switch that makes frames wait for an answer, so the 30
    // ms delay cannot move a response to another frame.
    WebRequestComponent::awaitAnswers = true;
    std::vector<std::string> first;
    for (int k = 0; k < 5; ++k) {
        StartupNetRun run = Run("run" + std::to_string(k));
        run.Run();
        EXPECT_TRUE(run.checked);
        EXPECT_EQ(run.Lines({"web_response"}).size(), 4u);
        // The first run is the reference for the other four.
        if (k == 0) first = run.trace;
        else EXPECT_EQ(run.trace, first) << "run " << k << " differs from the first";
    }
    // One request in each run reaches this server. The other three of the four responses come from
    // elsewhere.
    EXPECT_EQ(answering_.requests(), 5);
}

TEST_F(WebAnswersTest, AReplayDeliversTheRecordedAnswersWithoutTheNetwork) {
    // As a window runs: real-time frames, answers whenever they arrive.
    RunReplay::RouteClocks(true);
    // Recording has to start before the run, so that the frames, answers and network state of the
    // start-up are all noted.
    engine::InputLog::StartRecording();
    StartupNetRun window = Run("window");
    window.beforeFrame = [] {
        if (GameEntryBase::WebRequest) GameEntryBase::WebRequest->WaitForActivity(2);
    };
    window.Run();
    ASSERT_TRUE(window.checked);
    // The text is taken before Stop, while the log still holds the recording. Going through text
    // also checks that writing and parsing lose nothing the replay needs.
    const std::string text = engine::ReplayFile::FromLog(nlohmann::json::object()).ToText();
    engine::InputLog::Stop();

    std::string why;
    std::optional<engine::ReplayFile> replay = engine::ReplayFile::Parse(text, &why);
    ASSERT_TRUE(replay) << why;
    // One recorded answer for each of the run's four web responses, the failed ones included.
    ASSERT_EQ(replay->answers.size(), 4u);
    EXPECT_TRUE(RunReplay::CheckAnswers(replay->answers, &why)) << why;
    // Noted before playback, so that the last check can show that the replay sent this server
    // nothing.
    const int served = answering_.requests();
    replay->Play();
    StartupNetRun again = Run("replay");
    // The trace can match only if the recorded network state is used in place of what this machine
    // reads.
    again.reach = NetworkReachability::NotReachable;  // a machine without a network
    again.Run();
    EXPECT_EQ(again.trace, window.trace);
    EXPECT_EQ(answering_.requests(), served);
}

TEST(RecordedWebAnswersTest, AnswerLinesOfAReplayAreReadInFrameOrder) {
    struct Case {
        int format;
        std::vector<std::string> lines;
        const char* why;  // empty: read
    };
    // A fragment without braces, so that each case can put its own "f", or none, in front of it.
    const std::string answer = R"("answer": "web", "value": {"serial": 1, "status": 0, "error": "x"})";
    // The header below says 10 frames. Frame 11 is still accepted because a report may follow the
    // last frame, but 12 is too far. A line without "f" is refused, as is going back from frame 5
    // to 4, and format 1 does not know answer lines at all.
    const Case cases[] = {
        {2, {R"({"f": 3, )" + answer + "}", R"({"f": 11, )" + answer + "}"}, ""},
        {2, {"{" + answer + "}"}, "an answer line is"},
        {2, {R"({"f": 12, )" + answer + "}"}, "an answer line is"},
        {2, {R"({"f": 5, )" + answer + "}", R"({"f": 4, )" + answer + "}"}, "must go forward by frame"},
        {1, {R"({"f": 3, )" + answer + "}"}, "a line with \"f\" holds one of"},
    };
    for (const Case& c : cases) {
        // "lines" is the true number of lines in the case, so a refusal comes from the answer line
        // and not from a wrong count.
        std::string text = R"({"replay": "hexpop", "format": )" + std::to_string(c.format) +
                           R"(, "frames": 10, "start_at": 0, "lines": )" + std::to_string(c.lines.size()) + "}\n";
        for (const std::string& l : c.lines) text += l + "\n";
        std::string why;
        std::optional<engine::ReplayFile> r = engine::ReplayFile::Parse(text, &why);
        if (std::string(c.why).empty()) {
            ASSERT_TRUE(r) << why;
            ASSERT_EQ(r->answers.size(), 2u);
            EXPECT_EQ(r->answers[0].frame, 3);
            EXPECT_EQ(r->answers[1].frame, 11);  // a report after the last frame
            EXPECT_EQ(r->answers[1].channel, "web");
        } else {
            EXPECT_FALSE(r) << text;
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

TEST(RecordedWebAnswersTest, AnswersThisProgramDidNotWriteAreRefusedByFrame) {
    using nlohmann::json;
    struct Case {
        const char* channel;
        json value;
        const char* why;  // empty: accepted
    };
    // The length case has 2 * 65536 + 2 = 131074 digits, which is 65537 bytes, one over the limit.
    // "abc" fails for its odd number of digits, while "ZZ" has a full pair but no hexadecimal
    // digits.
    const Case cases[] = {
        {"web", json{{"serial", 3}, {"status", 200}, {"bytes", "3c68746d6c3e"}}, ""},
        {"web", json{{"serial", 4}, {"status", 0}, {"error", "Couldn't connect to server"}}, ""},
        {"web", json{{"status", 200}, {"bytes", ""}}, "\"serial\", a request's id from 1"},
        {"web", json{{"serial", 1}, {"status", 200}, {"bytes", "abc"}}, "pairs of hexadecimal digits"},
        {"web", json{{"serial", 1}, {"status", 200}, {"bytes", "ZZ"}}, "hexadecimal digits"},
        {"web", json{{"serial", 1}, {"status", 200}, {"bytes", "00"}, {"error", "x"}}, "either \"bytes\" or \"error\""},
        {"web", json{{"serial", 1}, {"status", 200}, {"bytes", std::string(2 * 65536 + 2, '0')}}, "65536 bytes"},
        {"mail", json::object(), "an answer for \"mail\", which nothing in this program reads"},
    };
    for (const Case& c : cases) {
        std::string why;
        // The answer is placed in frame 7, and each refusal must name that frame so that the line
        // can be found in the replay.
        const bool ok = RunReplay::CheckAnswers({{7, c.channel, c.value}}, &why);
        EXPECT_EQ(ok, std::string(c.why).empty()) << c.value.dump();
        if (!ok) {
            EXPECT_NE(why.find("the replay's answer in frame 7: "), std::string::npos) << why;
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

}  // namespace
