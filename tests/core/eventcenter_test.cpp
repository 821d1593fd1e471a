/*
 * Exercises the event bus through small listener components driven by a Runtime that the tests
 * step frame by frame. Listeners subscribe in Start, so a test runs one frame before it raises
 * anything. Raising with a key alone is deferred to a later Frame call, while raising with a
 * payload, even an empty one, calls the handlers before returning. The handlers append to a shared
 * log, and the order of its entries is what most checks compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "src/core/event_behaviour.hpp"
#include "src/core/game_cmplete_hide.hpp"
#include "src/core/global_data.hpp"
#include "src/core/m_coroutine.hpp"

using namespace engine;

namespace {
// Fixed step of 1/60 s, which lets waits in game time be counted in frames.
constexpr double kDt = 1.0 / 60;

// Component whose subscriptions are supplied by the test. It passes itself to the callback, so a
// handler can capture the listener by reference; that reference stays valid after Start returns,
// for as long as the component lives.
struct Listener : EventBehaviour {
    std::vector<std::string>* log;
    std::string name;
    std::function<void(Listener&)> onStart;
    Listener(std::vector<std::string>* l, std::string n, std::function<void(Listener&)> s)
        : log(l), name(std::move(n)), onStart(std::move(s)) {}
    void Start() override { onStart(*this); }
};

class EventcenterTest : public ::testing::Test {
protected:
    // Stage 2-3 is chosen because it is not the first stage, where a tutorial step would also be
    // reported.
    void SetUp() override {
        log.clear();
        GlobalData::set_level(2);
        GlobalData::set_sub_level(3);
    }
    Listener* Make(const std::string& name, std::function<void(Listener&)> subscribe) {
        auto* l = GameObject::Create(name)->AddComponent<Listener>(&log, name, std::move(subscribe));
        return l;
    }
    // Declared before the runtime, so it is destroyed after it: listeners hold a pointer to this
    // vector.
    std::vector<std::string> log;
    Runtime rt;
};
}  // namespace

// Each ShootOver handler raises NextBullet, so two raises are queued. Neither runs until both
// ShootOver handlers are done, and they are not merged: each one reaches a and b, which gives four
// NextBullet entries.
TEST_F(EventcenterTest, DeferredRaiseInsideAHandlerWaitsForTheOtherHandlers) {
    for (std::string n : {"a", "b"}) {
        Make(n, [](Listener& l) {
            l.AddEvent(EventKey::ShootOver, [&l](const EventArg&) {
                l.log->push_back(l.name + ".ShootOver");
                Eventcenter::Triggle(EventKey::NextBullet);
            });
            l.AddEvent(EventKey::NextBullet, [&l] { l.log->push_back(l.name + ".NextBullet"); });
        });
    }
    rt.Frame(kDt);  // subscriptions happen in Start
    // The payload is shared, so the queued raise can keep it alive after this statement ends.
    Eventcenter::TriggleLater(EventKey::ShootOver, std::make_shared<OverShootData>());
    EXPECT_TRUE(log.empty());  // deferred: nothing before the end of the frame
    rt.Frame(kDt);
    rt.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"a.ShootOver", "b.ShootOver", "a.NextBullet", "b.NextBullet",
                                             "a.NextBullet", "b.NextBullet"}));
}

// Delivery follows the order of subscription. No frame runs between the raise and the checks, so
// the log can only have been filled during the call itself.
TEST_F(EventcenterTest, PayloadRaiseReachesEveryHandlerInOrderBeforeReturning) {
    const ShowScoreData* seen[2] = {nullptr, nullptr};
    Make("first", [&](Listener& l) {
        l.AddEvent(EventKey::ShowScore, [&](const EventArg& a) {
            seen[0] = EventRecord<ShowScoreData>(a);
            log.push_back("first");
        });
    });
    Make("second", [&](Listener& l) {
        l.AddEvent(EventKey::ShowScore, [&](const EventArg& a) {
            seen[1] = EventRecord<ShowScoreData>(a);
            log.push_back("second");
        });
    });
    rt.Frame(kDt);
    auto data = std::make_shared<ShowScoreData>();
    data->num = 40;
    Eventcenter::Triggle(EventKey::ShowScore, data);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Pointer comparison: handlers get the raiser's own record and not a copy, so a change made by
    // one would be seen by the next.
    EXPECT_EQ(seen[0], data.get());  // the same record for everyone
    EXPECT_EQ(seen[1], data.get());
}

TEST_F(EventcenterTest, SubscriberDestroyedInTheRaisingFrameIsNotCalled) {
    auto* victim =
        Make("victim", [&](Listener& l) { l.AddEvent(EventKey::InitBullet, [&] { log.push_back("victim"); }); });
    Make("other", [&](Listener& l) { l.AddEvent(EventKey::InitBullet, [&] { log.push_back("other"); }); });
    rt.Frame(kDt);
    // The raise is already queued when the victim is destroyed, so its handler has to be dropped
    // at delivery and not at the time of raising.
    Eventcenter::Triggle(EventKey::InitBullet);
    Object::Destroy(victim->gameObject());
    rt.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
    // Its subscription is gone with it.
    EXPECT_EQ(Eventcenter::dic()[EventKey::InitBullet].size(), 1u);
}

TEST_F(EventcenterTest, TutorialStepIsReportedAfterHandlersOnlyOnTheFirstStage) {
    // The reporting hook is static and the replacement captures this fixture, so the old one is
    // kept here and put back at the end; otherwise later tests would call into a destroyed object.
    auto bridge = Eventcenter::reportTutorialStep;
    Eventcenter::reportTutorialStep = [&](const std::string& s) { log.push_back("report:" + s); };
    Make("hud", [&](Listener& l) { l.AddEvent(EventKey::PeatEnergyAdd, [&] { log.push_back("handler"); }); });
    rt.Frame(kDt);
    Eventcenter::Triggle(EventKey::PeatEnergyAdd);
    // Delivers the first raise while the stage is still 2-3, so it logs the handler without a
    // report. The second raise happens on stage 1-1 and logs the handler, then the report.
    rt.Frame(kDt);
    GlobalData::set_level(1);
    GlobalData::set_sub_level(1);
    Eventcenter::Triggle(EventKey::PeatEnergyAdd);
    rt.Frame(kDt);
    Eventcenter::Triggle(EventKey::PeatEnergyAdd, EventArg{});  // the immediate path never reports
    EXPECT_EQ(log, (std::vector<std::string>{"handler", "handler", "report:step4", "handler"}));
    Eventcenter::reportTutorialStep = bridge;
}

// A listener's cleanup touches the bus. If it went through an accessor that creates the bus on
// demand, destroying a listener late, for instance at shutdown, would bring a new bus object to
// life.
TEST_F(EventcenterTest, DestroyingSubscribersAfterTheBusIsGoneDoesNotRecreateIt) {
    auto* l = Make("late", [](Listener& l) { l.AddEvent(EventKey::HECAI, [] {}); });
    rt.Frame(kDt);
    GameObject* busObject = Eventcenter::self()->gameObject();
    Object::Destroy(busObject);
    rt.Frame(kDt);
    EXPECT_FALSE(Eventcenter::enable);
    Object::Destroy(l->gameObject());
    rt.Frame(kDt);
    EXPECT_EQ(GameObject::Find("EventCenter"), nullptr);
}

TEST_F(EventcenterTest, SubscribedRoutineRunsOnceWhenDeliveredTwice) {
    struct R {
        // The counter comes in as a pointer parameter because a coroutine frame keeps its own copy
        // of parameters. The two increments lie one frame apart, so a complete run adds exactly 2.
        static Routine Count(int* n) {
            ++*n;
            co_await NextFrame{};
            ++*n;
        }
    };
    int n = 0;
    // The coroutine object is created once, here, and handed over. A coroutine that has finished
    // cannot be started again, so the second delivery adds nothing and the total stays at 2
    // instead of 4.
    Make("r", [&](Listener& l) { l.AddEvent(EventKey::GameReady, R::Count(&n)); });
    rt.Frame(kDt);
    Eventcenter::Triggle(EventKey::GameReady);
    rt.Frame(kDt);
    Eventcenter::Triggle(EventKey::GameReady);
    rt.Frame(kDt);
    rt.Frame(kDt);
    EXPECT_EQ(n, 2);
}

TEST_F(EventcenterTest, DuplicatesAndFailingHandlers) {
    // Same id under a key: logged, the new handler wins.
    std::vector<std::string> errors;
    // The listener captures the local error list by reference, so it has to be removed before the
    // test returns.
    int token = Log::AddListener([&](std::string_view text, std::string_view, LogType t) {
        if (t == LogType::Error) errors.emplace_back(text);
    });
    Eventcenter::Add(EventKey::HECAI, 7, [&](const EventArg&) { log.push_back("old"); });
    // Reusing an id directly on the bus logs one error and replaces the handler. The component's
    // AddEvent is stricter and throws std::logic_error for a second handler under the same key.
    Eventcenter::Add(EventKey::HECAI, 7, [&](const EventArg&) { log.push_back("new"); });
    Eventcenter::Triggle(EventKey::HECAI, EventArg{});
    EXPECT_EQ(log, (std::vector<std::string>{"new"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Add event failed. event center already has key:HECAI :id7"), std::string::npos);
    Log::RemoveListener(token);

    // One object, one handler per key.
    auto* l = GameObject::Create("dup")->AddComponent<Listener>(&log, "dup", [](Listener&) {});
    l->AddEvent(EventKey::ShiftBullet, [] {});
    EXPECT_THROW(l->AddEvent(EventKey::ShiftBullet, [] {}), std::logic_error);

    // An immediate handler that throws ends the delivery and reaches the raiser.
    log.clear();
    Eventcenter::Add(EventKey::ShakeCamera, 1, [](const EventArg&) { throw std::runtime_error("bad"); });
    // Subscribed after the throwing handler, so an empty log shows that delivery stopped at the
    // exception.
    Eventcenter::Add(EventKey::ShakeCamera, 2, [&](const EventArg&) { log.push_back("after"); });
    EXPECT_THROW(Eventcenter::Triggle(EventKey::ShakeCamera, 0.5f), std::runtime_error);
    EXPECT_TRUE(log.empty());
    // Raising a key nobody subscribed to does nothing.
    Eventcenter::Triggle(EventKey::LineToped);
    Eventcenter::Triggle(EventKey::AIShootOver, EventArg{});
}

TEST_F(EventcenterTest, GameCompletionHidesMarkedObjectsAndInvokeWaitsGameTime) {
    auto* go = GameObject::Create("decor");
    go->AddComponent<GameCmpleteHide>();
    // Tests false once the object is destroyed, whereas the raw pointer would dangle.
    Ref<GameObject> ref = go;
    GameObject::Create("mc")->AddComponent<MCoroutine>();
    int fired = -1;
    // Lets the components start before the event is raised and the delayed call is requested.
    rt.Frame(kDt);
    MCoroutine::Invoke([&] { fired = Time::frameCount(); }, 0.4f);
    Eventcenter::Triggle(EventKey::GameCompleted_UpCamera);
    rt.Frame(kDt);
    rt.Frame(kDt);
    EXPECT_FALSE(ref);
    // With the two frames above, 32 frames follow the request, which is enough for the 24 that 0.4
    // s takes. Had the callback not run, fired would still be -1.
    for (int i = 0; i < 30; ++i) rt.Frame(kDt);
    EXPECT_EQ(fired, 1 + 24);  // raised after frame 1: 0.4 s = 24 frames later
}
