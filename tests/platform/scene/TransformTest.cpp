/*
 * Checks how local poses combine into world poses through a parent chain, and how reparenting
 * affects poses, roots and activation. World poses are kept between reads, so the largest test
 * reads a leaf, changes something in its tree and compares the result with an independent walk
 * over the local values. The same comparison is then applied to an instantiated copy and to a tree
 * put together outside the world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "SceneFixture.h"
#include "platform/scene/Mathf.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public SceneFixture {};

TEST_F(TransformTest, WorldPoseComposesParentPositionRotationAndScale)
{
    GameObject* parent = runtime->CreateGameObject("parent");
    parent->GetTransform().SetPosition({10.0f, 0.0f, 1.0f});
    parent->GetTransform().SetRotation(90.0f);
    parent->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject* child = runtime->CreateGameObject("child", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.5f});
    child->GetTransform().SetLocalRotation(45.0f);

    // The local offset (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and added
    // to (10, 0), giving (10, 2). Depth is 1 + 0.5 = 1.5, and the angles add up to 135.
    ExpectNear(child->GetTransform().GetPosition(), {10.0f, 2.0f, 1.5f});
    EXPECT_NEAR(child->GetTransform().GetRotation(), 135.0f, 1e-4f);
    ExpectNear(child->GetTransform().GetLossyScale(), {2.0f, 2.0f, 1.0f});

    child->GetTransform().SetPosition({10.0f, -4.0f, 1.0f});
    // The inverse way: the world offset from the parent is (0, -4), turning it back by 90 degrees
    // gives (-4, 0), and dividing by the scale of 2 gives (-2, 0).
    ExpectNear(child->GetTransform().GetLocalPosition(), {-2.0f, 0.0f, 0.0f});
    // The child's world rotation is still 135 degrees, so up is (-sin 135, cos 135), both about
    // -0.7071.
    Vector2 up = child->GetTransform().GetUp();
    EXPECT_NEAR(up.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(up.y, -0.7071f, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose)
{
    GameObject* a = runtime->CreateGameObject("a");
    a->GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    a->GetTransform().SetRotation(30.0f);
    GameObject* b = runtime->CreateGameObject("b");
    b->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});

    b->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(b->GetTransform().GetPosition(), {1.0f, 2.0f, 0.0f});
    EXPECT_EQ(runtime->GetRoots().size(), 1u);

    // Passing false keeps the local values and lets the world pose change. A root has no parent to
    // apply, so its world position equals its local one.
    b->GetTransform().SetParent(nullptr, false);
    ExpectNear(b->GetTransform().GetPosition(), b->GetTransform().GetLocalPosition());
    EXPECT_EQ(runtime->GetRoots().size(), 2u);

    b->GetTransform().SetParent(&a->GetTransform(), false);
    Vector3 local = b->GetTransform().GetLocalPosition();
    // TransformPoint is given x and y only; the comparison also holds for z because both objects
    // lie at depth 0.
    ExpectNear(b->GetTransform().GetPosition(), Vector3(a->GetTransform().TransformPoint(local.XY())));
}

TEST_F(TransformTest, ReparentingUpdatesActivationAndRefusesCycles)
{
    GameObject* off = runtime->CreateGameObject("off");
    off->SetActive(false);
    GameObject* c = runtime->CreateGameObject("c");
    c->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(c->GetActiveInHierarchy());
    // off is already the parent of c, so this would close a loop. The call is ignored and off
    // stays a root.
    off->GetTransform().SetParent(&c->GetTransform());
    EXPECT_EQ(off->GetParent(), nullptr);
}

// The world pose is kept between reads: after every kind of change above a leaf, the leaf
// must report what composing its chain of locals gives.
TEST_F(TransformTest, KeptWorldPoseFollowsEveryChangeAboveIt)
{
    GameObject* a = runtime->CreateGameObject("a");
    GameObject* b = runtime->CreateGameObject("b", &a->GetTransform());
    GameObject* leaf = runtime->CreateGameObject("leaf", &b->GetTransform());
    GameObject* other = runtime->CreateGameObject("other");
    other->GetTransform().SetPosition({-7.0f, 3.0f, 2.0f});
    other->GetTransform().SetRotation(-60.0f);
    leaf->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.5f});
    leaf->GetTransform().SetLocalRotation(10.0f);

    // Recomputes the world pose from local values alone, so a stale kept pose cannot hide in the
    // expected result. At each ancestor the point is scaled, then rotated, then moved; another
    // order gives wrong results once a parent is both scaled and turned. After the step "root
    // moved", the leaf's (1, 2, 0.5) plus (4, -1, 1) gives (5, 1, 1.5).
    auto expectComposed = [](const Transform& t) {
        Vector3 p = t.GetLocalPosition();
        float rotation = t.GetLocalRotation();
        Vector3 scale = t.GetLocalScale();
        for (Transform* up = t.GetParent(); up; up = up->GetParent()) {
            Vector3 s = up->GetLocalScale();
            Vector2 xy = Vector2{p.x * s.x, p.y * s.y}.Rotated(up->GetLocalRotation()) + up->GetLocalPosition().XY();
            p = {xy.x, xy.y, up->GetLocalPosition().z + p.z * s.z};
            rotation += up->GetLocalRotation();
            scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
        }
        ExpectNear(t.GetPosition(), p);
        // The summed angle can leave the range of one turn, for instance below a parent at -60, so
        // it is wrapped before comparing.
        EXPECT_NEAR(t.GetRotation(), Mathf::Repeat360(rotation), 1e-3f);
        ExpectNear(t.GetLossyScale(), scale);
    };
    Transform& t = leaf->GetTransform();
    // The changes build on each other and are not undone, so their order matters: "middle back"
    // needs the earlier move under other, and "other moved" affects the leaf only because the step
    // before it attached the middle there again.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"root moved", [&] { a->GetTransform().SetPosition({4.0f, -1.0f, 1.0f}); }},
        {"root turned", [&] { a->GetTransform().SetRotation(30.0f); }},
        {"middle scaled", [&] { b->GetTransform().SetLocalScale({2.0f, 0.5f, 3.0f}); }},
        {"middle moved", [&] { b->GetTransform().Translate({0.5f, 0.25f}); }},
        {"leaf moved in world", [&] { t.SetPosition({9.0f, 9.0f, 0.0f}); }},
        {"middle under another parent, locals kept", [&] { b->GetTransform().SetParent(&other->GetTransform(), false); }},
        {"middle back, world kept", [&] { b->GetTransform().SetParent(&a->GetTransform(), true); }},
        {"middle made a root", [&] { b->GetTransform().SetParent(nullptr, false); }},
        {"middle under the other again", [&] { b->GetTransform().SetParent(&other->GetTransform(), false); }},
        {"other moved", [&] { other->GetTransform().SetLocalPosition({1.0f, 1.0f, 1.0f}); }},
    };
    for (const auto& [what, change] : changes) {
        // Without this read the pose might be computed fresh after the change, and a missed update
        // would go unnoticed.
        t.GetPosition(); // fills what is kept
        change();
        SCOPED_TRACE(what);
        expectComposed(t);
    }
    // A copy made under a parent is placed by that parent, not by what its original kept.
    GameObject* copy = runtime->Instantiate(*b, &a->GetTransform());
    expectComposed(*copy->GetTransform().GetChild(0));

    // Trees built outside the world (templates) are put together after their poses were read.
    GameObject frame("frame");
    frame.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    auto part = std::make_unique<GameObject>("part");
    part->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    Transform& partTransform = part->GetTransform();
    // Read while part has no parent, which gives (1, 0, 0). After it is attached to frame the same
    // transform must report (4, 4, 0).
    partTransform.GetPosition();
    frame.AddDetachedChild(std::move(part));
    expectComposed(partTransform);
}

} // namespace
