#include <gtest/gtest.h>

#include "SceneFixture.h"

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

    ExpectNear(child->GetTransform().GetPosition(), {10.0f, 2.0f, 1.5f});
    EXPECT_NEAR(child->GetTransform().GetRotation(), 135.0f, 1e-4f);
    ExpectNear(child->GetTransform().GetLossyScale(), {2.0f, 2.0f, 1.0f});

    child->GetTransform().SetPosition({10.0f, -4.0f, 1.0f});
    ExpectNear(child->GetTransform().GetLocalPosition(), {-2.0f, 0.0f, 0.0f});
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

    b->GetTransform().SetParent(nullptr, false);
    ExpectNear(b->GetTransform().GetPosition(), b->GetTransform().GetLocalPosition());
    EXPECT_EQ(runtime->GetRoots().size(), 2u);

    b->GetTransform().SetParent(&a->GetTransform(), false);
    Vector3 local = b->GetTransform().GetLocalPosition();
    ExpectNear(b->GetTransform().GetPosition(), Vector3(a->GetTransform().TransformPoint(local.XY())));
}

TEST_F(TransformTest, ReparentingUpdatesActivationAndRefusesCycles)
{
    GameObject* off = runtime->CreateGameObject("off");
    off->SetActive(false);
    GameObject* c = runtime->CreateGameObject("c");
    c->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(c->GetActiveInHierarchy());
    off->GetTransform().SetParent(&c->GetTransform());
    EXPECT_EQ(off->GetParent(), nullptr);
}

} // namespace
