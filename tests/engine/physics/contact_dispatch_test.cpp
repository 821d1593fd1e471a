// Contact callbacks: what both sides receive, and handlers that destroy the
// bodies they are told about (deferred and immediate). Run under ASan too.
#include "tests/engine/physics/physics_fixture.hpp"
#include "tests/engine/runtime_test_access.hpp"

using namespace physics_test;

namespace {
struct DestroySelfOnHit : Behaviour {
    bool immediate = false;
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D&) override {
        ++hits;
        // The object, and this component with it, is destroyed while the handler is still running,
        // so nothing here may touch a member after this call.
        if (immediate) RuntimeTestAccess::DestroyImmediate(gameObject());
        else Object::Destroy(gameObject());
    }
};

struct DestroyOtherOnHit : Behaviour {
    bool immediate = false;
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++hits;
        // Destroys the other side while its own contact is still being delivered, so the
        // dispatcher may find that the second receiver no longer exists.
        if (immediate) RuntimeTestAccess::DestroyImmediate(c.gameObject);
        else Object::Destroy(c.gameObject);
    }
};

using ContactTest = PhysicsTest;
}  // namespace

TEST_F(ContactTest, BothSidesGetTheContactWithPointNormalAndVelocity) {
    auto* wall = Wall("wall", {3.0f, 0}, {0.2f, 4});
    auto* wallLog = wall->AddComponent<ContactLog>();
    Rigidbody2D* rb = Shot("ball", {0, 0}, {1, 0});
    auto* ballLog = rb->gameObject()->AddComponent<ContactLog>();
    Frames(20);
    ASSERT_EQ(ballLog->enters, 1);
    ASSERT_EQ(wallLog->enters, 1);
    const Collision2D& b = ballLog->lastEnter;
    EXPECT_EQ(b.gameObject, wall);
    // From the receiver's view, gameObject and rigidbody belong to the other side and
    // otherRigidbody to the receiver itself. The wall has no Rigidbody2D, hence the null below.
    EXPECT_EQ(b.otherRigidbody, rb);
    EXPECT_EQ(b.rigidbody, nullptr);
    ASSERT_GE(b.contactCount(), 1);
    // The wall is 0.2 thick around x = 3, so its near face is at 2.9.
    EXPECT_NEAR(b.GetContact(0).point.x, 2.9f, 0.02f);
    EXPECT_NEAR(b.GetContact(0).normal.x, -1.0f, 1e-4f) << "from the wall toward the ball";
    // Still the speed of the approach, although the body's own velocity has already turned round,
    // as checked below.
    EXPECT_NEAR(b.relativeVelocity.x, kShotSpeed, 0.01f);
    // Each side gets the normal pointing toward itself, so the wall's is the reverse of the
    // ball's.
    EXPECT_NEAR(wallLog->lastEnter.GetContact(0).normal.x, 1.0f, 1e-4f);
    EXPECT_EQ(wallLog->lastEnter.gameObject, rb->gameObject());
    // The bounce has been solved by the time the handlers run.
    EXPECT_LT(rb->velocity().x, 0.0f);
    Frames(5);
    EXPECT_EQ(ballLog->exits, 1);
    EXPECT_EQ(wallLog->exits, 1);
}

TEST_F(ContactTest, HandlerDestroysItsOwnBody) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        // Two balls hit at once: the second contact of the same step must be skipped.
        auto* up = StaticBall("up", {2.0f, 0.35f}, 0.3f);
        // The two balls mirror each other about the shot's path and leave a gap of only 0.1
        // between them, so the shot meets both in the same step.
        auto* down = StaticBall("down", {2.0f, -0.35f}, 0.3f);
        auto* upLog = up->AddComponent<ContactLog>();
        auto* downLog = down->AddComponent<ContactLog>();
        Rigidbody2D* rb = Shot("ball", {0, 0}, {1, 0});
        // A Ref turns false once its object is destroyed, which a raw pointer could not show; the
        // loop and the checks below depend on that.
        Ref<GameObject> ball = rb->gameObject();
        auto* d = rb->gameObject()->AddComponent<DestroySelfOnHit>();
        d->immediate = immediate;
        Ref<DestroySelfOnHit> dref = d;
        Physics2D::SyncTransforms();
        // Taken after the sync and while the shot is still there, as the baseline for the check
        // that its body went away with it.
        int bodiesBefore = PhysicsWorld::Get().bodyCount();
        int hits = 0;
        for (int i = 0; i < 30 && ball; ++i) {
            // The component may be destroyed during any frame, so the Ref is tested before each
            // read.
            if (dref) hits = dref->hits;
            rt.Frame(1.0 / 60);
        }
        EXPECT_FALSE(ball) << "ball object destroyed";
        // Zero is allowed too: the shot's own handler may run before the struck ball is told.
        EXPECT_LE(upLog->enters + downLog->enters, 1) << "no contact delivered after the ball went away";
        EXPECT_LT(PhysicsWorld::Get().bodyCount(), bodiesBefore);
        (void)hits;
        Frames(3);
        Object::Destroy(up);
        Object::Destroy(down);
        // Object::Destroy is deferred, so a frame must pass before the second round builds the
        // same scene again.
        Frames(1);
    }
}

TEST_F(ContactTest, HandlerDestroysTheOtherPartAndTheCompoundBodyLivesOn) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        // A kinematic board with two ball children; the shot destroys the child it hits.
        auto* board = GameObject::Create("board");
        board->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* boardLog = board->AddComponent<ContactLog>();  // the body's object hears its children's contacts
        // As children of the board, both balls become colliders of its single body instead of
        // bodies of their own; b sits 3 above the shot's path and must survive.
        auto* a = StaticBall("a", {2.0f, 0}, 0.4f, &board->transform());
        StaticBall("b", {2.0f, 3.0f}, 0.4f, &board->transform());
        Ref<GameObject> aref = a;
        Rigidbody2D* rb = Shot("ball", {0, 0}, {1, 0});
        auto* killer = rb->gameObject()->AddComponent<DestroyOtherOnHit>();
        killer->immediate = immediate;
        Frames(20);
        EXPECT_EQ(killer->hits, 1);
        EXPECT_FALSE(aref);
        // A deferred destroy lets the contact reach both sides; an immediate one
        // ends the delivery if the shot's side happened to come first.
        if (immediate) EXPECT_LE(boardLog->enters, 1);
        else EXPECT_EQ(boardLog->enters, 1);
        // Finds b by its centre. It must still be attached to the board, which shows that losing
        // one collider did not take the body or its other part along.
        auto* left = Physics2D::OverlapPoint({2.0f, 3.0f});
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->attachedRigidbody(), board->GetComponent<Rigidbody2D>());
        Object::Destroy(board);
        Object::Destroy(rb->gameObject());
        Frames(1);
    }
}

TEST_F(ContactTest, LayerMatrixSeparatesLayers) {
    int bullet = LayerMask::Define("Bullet");
    int ghost = LayerMask::Define("Ghost");
    Physics2D::IgnoreLayerCollision(bullet, ghost);
    auto* wall = Wall("ghostwall", {2.0f, 0}, {0.2f, 4});
    wall->layer = ghost;
    auto* log = wall->AddComponent<ContactLog>();
    Rigidbody2D* rb = Shot("ball", {0, 0}, {1, 0});
    // The layers are set after the objects are made but before the first frame, so they are in
    // place for the first step.
    rb->gameObject()->layer = bullet;
    Frames(15);
    EXPECT_EQ(log->enters, 0);
    // The wall's far face is at 2.1, so x beyond 3 means the ball went through and did not merely
    // stop or bounce.
    EXPECT_GT(rb->gameObject()->transform().position().x, 3.0f) << "passed through";
}

TEST_F(ContactTest, DisabledColliderTakesNoPartAndComesBack) {
    auto* wall = Wall("wall", {2.0f, 0}, {0.2f, 4});
    wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // No frame runs anywhere in this test: each query must see the change made just before it.
    // Disabling the collider and deactivating its object both take it out of the queries.
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0}), nullptr);
    wall->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_NE(Physics2D::OverlapPoint({2.0f, 0}), nullptr);
    wall->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0}), nullptr);
}
