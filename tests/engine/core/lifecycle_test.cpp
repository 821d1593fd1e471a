/*
 * Pins the order in which a Runtime calls its behaviours and the moment it frees objects. Probes
 * append their id and the callback's name to g_log, and the tests step the runtime with Frame and
 * compare the log, often clearing it first so that only the next step shows. Destruction and scene
 * loads requested during a frame take effect at its end. Tests therefore watch objects through
 * Ref, which reads null once the object is gone, where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {
// Shared by the probes of all tests in this file, so the fixture empties it before each test.
std::vector<std::string> g_log;

struct Probe : Behaviour {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Each test gets a new Runtime, built before SetUp runs, so objects of one test cannot appear in
// the next.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Runtime rt;
};
}  // namespace

TEST_F(LifecycleTest, CallOrderAcrossFrames) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    // Awake and OnEnable run inside AddComponent on an active object; Start waits for the next
    // frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    rt.Frame(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    go->SetActive(false);
    // This frame must log nothing: an inactive object gets no Update. Activating it again calls
    // OnEnable but not Awake.
    rt.Frame(1.0 / 60);
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* go = GameObject::Create("a");
    // Deactivated before the probe is added, so AddComponent has to hold Awake back until the
    // activation below.
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    rt.Frame(1.0 / 60);
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndChildrenFirst) {
    auto* parent = GameObject::Create("p");
    parent->AddComponent<Probe>("p");
    auto* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Probe>("c");
    Ref<GameObject> parentRef = parent, childRef = child;
    // Gets the probes' Start calls out of the way before the log is cleared.
    rt.Frame(1.0 / 60);
    g_log.clear();

    struct Killer : Behaviour {
        GameObject* target;
        explicit Killer(GameObject* t) : target(t) {}
        void Update() override {
            Object::Destroy(target);
            g_log.push_back(target ? "alive-after-destroy" : "");
        }
    };
    auto* killer = GameObject::Create("k");
    killer->AddComponent<Killer>(parent);
    rt.Frame(1.0 / 60);  // Killer starts and updates in this frame
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The frame logs its updates first, so only the last four entries belong to the destruction.
    // Each object finishes both callbacks before the next one begins, the child ahead of its
    // parent.
    std::vector<std::string> tail(g_log.end() - 4, g_log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    // The object was still there, updated, for the rest of the frame it was destroyed in.
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "p.LateUpdate"), g_log.end());
}

TEST_F(LifecycleTest, RefsReadNullAfterDestructionAndSlotsAreNotConfused) {
    auto* a = GameObject::Create("a");
    Ref<GameObject> ra = a;
    int32_t id = a->GetInstanceID();
    Object::Destroy(a);
    EXPECT_TRUE(ra);  // still alive until the end of the frame
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(ra);
    auto* b = GameObject::Create("b");  // likely reuses the slot
    EXPECT_FALSE(ra);
    // The id tells the two objects apart even if the second one takes over the first one's slot.
    EXPECT_NE(b->GetInstanceID(), id);
}

TEST_F(LifecycleTest, DestroyDuringOnDestroyIsFlushedInTheSameFrame) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    struct Chain : Behaviour {
        GameObject* next;
        explicit Chain(GameObject* n) : next(n) {}
        // Runs while the runtime is already destroying objects, so the queue grows during its own
        // flush. The flush has to go on until nothing is queued, since the test allows only one
        // frame.
        void OnDestroy() override { Object::Destroy(next); }
    };
    a->AddComponent<Chain>(b);
    Ref<GameObject> rb = b;
    Object::Destroy(a);
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, FindByNameAndPathAndTag) {
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("GameUIPanel", &canvas->transform());
    // The inner Create makes "cat" under the panel and the outer one puts Cat_2 under it, giving
    // the path Canvas/GameUIPanel/cat/Cat_2.
    auto* cat = GameObject::Create("Cat_2", &GameObject::Create("cat", &panel->transform())->transform());
    cat->tag = "Cat1";
    EXPECT_EQ(GameObject::Find("Canvas/GameUIPanel/cat/Cat_2"), cat);
    // A bare name matches at any depth, while a path given to Transform::Find starts below that
    // transform.
    EXPECT_EQ(GameObject::Find("Cat_2"), cat);
    EXPECT_EQ(canvas->transform().Find("GameUIPanel/cat/Cat_2"), &cat->transform());
    EXPECT_EQ(GameObject::FindWithTag("Cat1"), cat);
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/GameUIPanel/cat/Cat_2"), nullptr);  // Find sees active objects only
    // Transform::Find still reaches objects under an inactive parent, unlike GameObject::Find.
    EXPECT_EQ(canvas->transform().Find("GameUIPanel/cat/Cat_2"), &cat->transform());
}

TEST_F(LifecycleTest, TemplateIsBuiltWholeBeforeItWakes) {
    struct NeedsChild : Behaviour {
        bool sawChild = false;
        void Awake() override { sawChild = transform().Find("child") != nullptr; }
    };
    Resources::RegisterPrefab("test/thing", [](Transform* parent) {
        auto* root = GameObject::Create("thing", parent);
        // The component is added before the child exists. Outside Instantiate, Awake would run
        // right here and find no child; inside it, Awake waits until the builder has returned.
        root->AddComponent<NeedsChild>();
        GameObject::Create("child", &root->transform());
        return root;
    });
    GameObject* go = Resources::Instantiate("test/thing");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->GetComponent<NeedsChild>()->sawChild);
    EXPECT_EQ(Resources::Instantiate("test/missing"), nullptr);
    // The prefab table is static and would otherwise keep this entry for later tests.
    Resources::ClearPrefabs();
}

TEST_F(LifecycleTest, SceneLoadReplacesSceneAfterFrameAndKeepsPersistentObjects) {
    int loaded = 0;
    rt.RegisterScene("next", [](Scene&) { GameObject::Create("fresh"); });
    rt.AddSceneLoadedListener([&](Scene& s) {
        ++loaded;
        EXPECT_EQ(s.name(), "next");
    });
    auto* keep = GameObject::Create("keep");
    GameObject::DontDestroyOnLoad(keep);
    auto* old = GameObject::Create("old");
    old->AddComponent<Probe>("old");
    Ref<GameObject> rkeep = keep, rold = old;

    struct Loader : Behaviour {
        // Asks for the load in the middle of a frame, while the old scene's objects are still
        // being updated. The switch has to wait until the frame is over.
        void Update() override { Runtime::Current().LoadScene("next"); }
    };
    GameObject::Create("loader")->AddComponent<Loader>();
    rt.Frame(1.0 / 60);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(rkeep);
    EXPECT_FALSE(rold);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    // The old scene's probe gets its OnDestroy as the last entry, so a scene change runs the
    // normal teardown callbacks.
    EXPECT_EQ(g_log.back(), "old.OnDestroy");
}

TEST(TransformTest, WorldLocalRoundTripUnderRotatedScaledParent) {
    Runtime rt;
    auto* p = GameObject::Create("p");
    p->transform().SetLocalPosition({2, 1, 0});
    p->transform().SetLocalRotation(30);
    p->transform().SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c", &p->transform());
    c->transform().SetLocalPosition({1, 0, 0});
    Vec3 w = c->transform().position();
    // The parent's scale comes first, then its rotation, then its position: (1, 0) becomes (2, 0),
    // then about (1.732, 1), then about (3.732, 2).
    EXPECT_NEAR(w.x, 2 + 2 * std::cos(30 * kDeg2Rad), 1e-5);
    EXPECT_NEAR(w.y, 1 + 2 * std::sin(30 * kDeg2Rad), 1e-5);
    c->transform().SetPosition({5, 5, 0});
    EXPECT_NEAR(c->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 5, 1e-5);
    // The child's own rotation is 0, so its world rotation is the parent's 30 degrees, and setting
    // the position leaves it alone.
    EXPECT_NEAR(c->transform().rotation(), 30, 1e-5);
    // Re-parenting keeps the world pose.
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(c->transform().rotation(), 30, 1e-4);
    // The parent's scale of 2 moves into the child's local scale, so its size in the world stays
    // the same.
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
}

namespace {
// Spawns a child with a behaviour while its own object is being destroyed.
struct SpawnsChildOnDestroy : Behaviour {
    void OnDestroy() override { GameObject::Create("late", &transform())->AddComponent<Probe>("late"); }
};
}  // namespace

TEST_F(LifecycleTest, BehaviourAddedUnderADyingObjectIsDestroyedWithIt) {
    auto* go = GameObject::Create("parent");
    go->AddComponent<SpawnsChildOnDestroy>();
    Object::Destroy(go);
    rt.Frame(1.0 / 60);
    // The late child joins a parent whose destruction has already begun, so it was in no list made
    // beforehand. A count of zero shows that the same frame removed it too.
    EXPECT_EQ(rt.behaviourCount(), 0u);
    g_log.clear();
    rt.Frame(1.0 / 60);  // the frame loop must not reach the freed behaviour
    EXPECT_TRUE(g_log.empty());
}
