/*
 * Drives rigidbodies and colliders through the fixed-step simulation and checks what comes back in
 * transforms, velocities, point queries and contact callbacks. A step lasts 0.02 s, so an expected
 * distance or angle is speed times steps times 0.02. Steps advances by a number of steps, while
 * Frames runs whole frames on the virtual clock and lets the elapsed time decide how many steps
 * fall due. Several point queries follow a change with no step in between, so the physics world
 * must pick up transform and collider changes at the query.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/time/Time.h"

#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

class StepTest : public PhysicsFixture {};

TEST_F(StepTest, StepsOncePerFixedStepAndNotAtTimeScaleZero)
{
    // A frame is two and a half steps long, so the remainder must carry over: after 0.05, 0.10,
    // 0.15 and 0.20 s the total is 2, 5, 7 and 10 steps.
    virtualClock->SetStep(0.05);
    GameObject* o = Box("Body", {0.0f, 0.0f});
    Rigidbody2D* rb = Body(o, RigidbodyType2D::Dynamic);
    rb->velocity = {1.0f, 0.0f};
    Frames(5); // 0.2 s after the first frame: ten steps
    EXPECT_EQ(physics->GetStepCount(), 10);
    EXPECT_NEAR(o->GetTransform().GetPosition().x, 0.2f, 1e-4f);

    GameObject* zone = Box("Zone", {0.0f, 0.0f}, {4.0f, 4.0f}, true);
    ContactJournal* journal = Journal(zone);
    // Brings the clock to 0.25 s, which holds 12 whole steps, and lets the zone around the body
    // report its contact. The count taken next is the baseline for the freeze.
    Frames(1);
    size_t callbacks = journal->entries.size();
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(physics->GetStepCount(), 12);
    EXPECT_NEAR(o->GetTransform().GetPosition().x, 0.24f, 1e-4f);
    EXPECT_EQ(journal->entries.size(), callbacks); // no stays while frozen
    Time::SetTimeScale(1.0f);
    // One frame at normal scale is longer than a step, so more callbacks must arrive. This shows
    // that the silence before came from the freeze and not from a lost contact.
    Frames(1);
    EXPECT_GT(journal->entries.size(), callbacks);
}

TEST_F(StepTest, BodiesWriteTheirPoseBackAndFollowTheirTransform)
{
    GameObject* parent = runtime->CreateGameObject("Parent");
    // The simulation has no depth, so the z of 3 checked below can survive only if writing the
    // pose back leaves it alone.
    parent->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    GameObject* o = runtime->CreateGameObject("Body", &parent->GetTransform());
    o->AddComponent<BoxCollider2D>();
    Rigidbody2D* rb = Body(o, RigidbodyType2D::Kinematic);
    rb->velocity = {1.0f, 0.0f};
    rb->angularVelocity = 90.0f;
    // Ten steps are 0.2 s: 1 unit per second gives x = 0.2 and 90 degrees per second gives 18.
    Steps(10);
    EXPECT_NEAR(o->GetTransform().GetPosition().x, 0.2f, 1e-4f);
    EXPECT_NEAR(o->GetTransform().GetRotation(), 18.0f, 1e-3f);
    EXPECT_FLOAT_EQ(o->GetTransform().GetPosition().z, 3.0f);

    // Moving the parent carries the body along; it keeps its velocity.
    parent->GetTransform().SetPosition({10.0f, 0.0f, 3.0f});
    // The body stood at 0.2 within its parent, so the move puts it at 10.2 and this step adds
    // another 0.02.
    Steps(1);
    EXPECT_NEAR(o->GetTransform().GetPosition().x, 10.22f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({10.22f, 0.0f}), o->GetComponent<Collider2D>());
    EXPECT_NEAR(rb->velocity.x, 1.0f, 1e-5f);
}

TEST_F(StepTest, MovePositionReachesTheTargetInOneStepAndKeepsTheVelocity)
{
    GameObject* o = Box("Body", {0.0f, 0.0f});
    Rigidbody2D* rb = Body(o, RigidbodyType2D::Kinematic);
    Steps(1);
    rb->MovePosition({1.0f, 1.0f});
    rb->MoveRotation(45.0f);
    Steps(1);
    EXPECT_NEAR(o->GetTransform().GetPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(o->GetTransform().GetPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(o->GetTransform().GetRotation(), 45.0f, 1e-3f);
    // The body had no velocity before the move. Speed needed to cover the distance in one step
    // must not be left behind, or the next step would carry the body past the target.
    EXPECT_EQ(rb->velocity, Vector2{});
    Steps(1);
    EXPECT_NEAR(o->GetTransform().GetPosition().x, 1.0f, 1e-4f);
}

TEST_F(StepTest, ForcesAndImpulsesActThroughTheSetMass)
{
    GameObject* o = runtime->CreateGameObject("Crate");
    o->AddComponent<BoxCollider2D>()->density = 7.0f; // the mass setting wins over densities
    // A second collider off to one side would add mass and shift the centre if densities counted.
    // The body must still weigh exactly 2.
    GameObject* part = Box("Part", {3.0f, 0.0f});
    part->GetTransform().SetParent(&o->GetTransform());
    Rigidbody2D* rb = Body(o, RigidbodyType2D::Dynamic);
    rb->mass = 2.0f;
    rb->freezeRotation = true;
    Steps(1);
    rb->AddForce({10.0f, 0.0f});
    Steps(1);
    // Force over mass times step length: 10 / 2 * 0.02 = 0.1.
    EXPECT_NEAR(rb->velocity.x, 10.0f / 2.0f * Time::FIXED_DELTA_TIME, 1e-5f);
    rb->AddForce({0.0f, 4.0f}, ForceMode2D::Impulse);
    Steps(1);
    // An impulse is not scaled by the step length: 4 / 2 = 2 at once.
    EXPECT_NEAR(rb->velocity.y, 2.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity.x, 0.1f, 1e-5f); // a force lasts one step
}

TEST_F(StepTest, ATinyShapeFarFromItsBodyStillGivesAUsableMass)
{
    GameObject* o = runtime->CreateGameObject("Boom");
    Rigidbody2D* rb = Body(o, RigidbodyType2D::Dynamic);
    // A circle this small has an area of about 0.0001, and it lies 5000 units from the body's
    // origin, so mass and inertia are computed from extreme values.
    GameObject* tip = Circle("Tip", {5000.0f, 0.0f}, 0.006f);
    tip->GetTransform().SetParent(&o->GetTransform());
    rb->angularVelocity = 30.0f;
    rb->velocity = {1.0f, 0.0f};
    // Three steps are 0.06 s, hence 0.06 units and 1.8 degrees. Turning about the body's origin
    // instead would swing the tip back to about x = 4997.5, far outside the tolerance.
    Steps(3);
    // The body turns about its centre of mass, which is the tip.
    EXPECT_NEAR(tip->GetTransform().GetPosition().x, 5000.06f, 1e-2f);
    EXPECT_NEAR(o->GetTransform().GetRotation(), 1.8f, 1e-2f);
}

// No step runs in this test: each query has to reflect the change made just before it.
TEST_F(StepTest, CollidersFollowMovesTurnsAndScaleOfTheirTransforms)
{
    GameObject* parent = runtime->CreateGameObject("Parent");
    GameObject* bar = runtime->CreateGameObject("Bar", &parent->GetTransform());
    auto* box = bar->AddComponent<BoxCollider2D>();
    // The bar reaches 2 units to either side but only 0.1 up and down, so a quarter turn swaps
    // which of the two probe points it covers.
    box->size = {4.0f, 0.2f};
    Collider2D* collider = box;
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.0f}), collider);

    bar->GetTransform().SetLocalRotation(90.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.5f}), collider);

    parent->GetTransform().SetPosition({5.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 1.5f}), collider);

    // Scale applies along the bar's own axes, as the transform maps its points.
    parent->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    // Settles the transform's own answer first, 1.75 * 2 = 3.5, so that a failure of the query
    // after it points at the collider.
    ASSERT_NEAR(bar->GetTransform().TransformPoint({1.75f, 0.0f}).y, 3.5f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 3.5f}), collider);

    // Half of 1 times the scale of 2 reaches only 1 unit up: the probe at 3.5 now misses, while
    // the one at 0.5 used below still hits.
    box->size = {1.0f, 0.2f};
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 3.5f}), nullptr);

    bar->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.5f}), nullptr);
    bar->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 0.5f}), collider);
}

TEST_F(StepTest, CollidersMoveBetweenRigidbodiesAsTheyComeAndGo)
{
    GameObject* tank = runtime->CreateGameObject("Tank");
    GameObject* hull = Box("Hull", {0.0f, 0.0f});
    hull->GetTransform().SetParent(&tank->GetTransform());
    Collider2D* collider = hull->GetComponent<Collider2D>();
    EXPECT_EQ(collider->GetAttachedRigidbody(), nullptr);

    Rigidbody2D* rb = Body(tank, RigidbodyType2D::Kinematic);
    rb->velocity = {1.0f, 0.0f};
    // The hull has no body of its own. It is carried as a child of the tank: five steps at 1 unit
    // per second make 0.1.
    Steps(5);
    EXPECT_EQ(collider->GetAttachedRigidbody(), rb);
    EXPECT_NEAR(hull->GetTransform().GetPosition().x, 0.1f, 1e-4f);

    rb->SetEnabled(false); // switched-off body: its colliders leave the world too
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.0f}), nullptr);
    runtime->Destroy(rb);
    // The checks come after a step has run, when the collider must have left the destroyed body
    // and stand where that body had taken it.
    Steps(1);
    EXPECT_EQ(collider->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.0f}), collider); // on a static body of its own now
}

// Sets each field on the original and reads it back from the copy with exact comparison, since
// copying must not alter a value. A setting added to these components needs a line in both halves.
TEST_F(StepTest, CopiesCarryEveryPhysicsSetting)
{
    GameObject* original = runtime->CreateGameObject("Shell");
    auto* rb = Body(original, RigidbodyType2D::Kinematic);
    rb->mass = 3.0f;
    rb->linearDrag = 0.5f;
    rb->angularDrag = 0.25f;
    rb->freezeRotation = true;
    rb->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
    rb->simulated = false;
    auto* polygon = original->AddComponent<PolygonCollider2D>();
    polygon->points = {{0, 0}, {2, 0}, {0, 1}};
    polygon->isTrigger = true;
    polygon->offset = {1.0f, 2.0f};
    polygon->density = 2.0f;
    polygon->friction = 0.1f;
    polygon->bounciness = 0.7f;
    original->AddComponent<CircleCollider2D>()->radius = 0.25f;

    GameObject* copy = runtime->Instantiate(*original, Vector3{5.0f, 0.0f}, 0.0f);
    auto* rbCopy = copy->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rbCopy->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rbCopy->mass, 3.0f);
    EXPECT_EQ(rbCopy->linearDrag, 0.5f);
    EXPECT_EQ(rbCopy->angularDrag, 0.25f);
    EXPECT_TRUE(rbCopy->freezeRotation);
    EXPECT_EQ(rbCopy->collisionDetectionMode, CollisionDetectionMode2D::Continuous);
    EXPECT_FALSE(rbCopy->simulated);
    auto* polygonCopy = copy->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(polygonCopy->points, polygon->points);
    EXPECT_TRUE(polygonCopy->isTrigger);
    EXPECT_EQ(polygonCopy->offset, (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(polygonCopy->density, 2.0f);
    EXPECT_EQ(polygonCopy->friction, 0.1f);
    EXPECT_EQ(polygonCopy->bounciness, 0.7f);
    EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->radius, 0.25f);

    rbCopy->simulated = true;
    // The copy's triangle has corners (6, 2), (8, 2) and (6, 3): points plus offset plus the
    // position of 5. The probe (6.2, 2.2) lies inside it and far from the small circle around (5,
    // 0).
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f + 1.2f, 2.2f}), polygonCopy);
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 2.2f}), nullptr); // the original is not simulated
}

} // namespace
