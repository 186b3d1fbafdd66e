/*
 * Checks raycasts and overlap queries against a fixed row of three boxes: a trigger, a solid and a
 * box on another layer. The constructor builds the row, and each test then varies the layer mask,
 * the trigger choice and the geometry. No test runs a physics step, so queries must find colliders
 * straight after creation.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics2D.h"

#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

class QueryTest : public PhysicsFixture {
protected:
    QueryTest()
    {
        // The unit boxes at 2, 4 and 6 have their near faces at 1.5, 3.5 and 5.5, the distances a
        // ray from the origin meets. Their creation order is also the order expected from overlap
        // lists.
        trigger = Box("Trigger", {2.0f, 0.0f}, {1.0f, 1.0f}, true)->GetComponent<Collider2D>();
        solid = Box("Solid", {4.0f, 0.0f})->GetComponent<Collider2D>();
        GameObject* far = Box("Far", {6.0f, 0.0f});
        far->layer = 8;
        farCollider = far->GetComponent<Collider2D>();
        Body(far, RigidbodyType2D::Kinematic);
    }
    Collider2D* trigger;
    Collider2D* solid;
    Collider2D* farCollider;
};

TEST_F(QueryTest, RaycastFindsTheFirstHitThatPassesMaskAndTriggerChoice)
{
    // The direction has length 2 but the distance is still 1.5 units, so only where it points
    // matters.
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, trigger);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform, &trigger->GetTransform());

    hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, PhysicsLayers::ALL_LAYERS, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(hit.collider, solid);
    hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, 1u << 8);
    EXPECT_EQ(hit.collider, farCollider);
    EXPECT_EQ(hit.rigidbody, farCollider->GetAttachedRigidbody());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);

    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f));   // too short
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 0.0f}));         // no direction
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}));
    EXPECT_EQ(Physics2D::Raycast({4.0f, 0.0f}, {1.0f, 0.0f}).collider, farCollider); // starts inside Solid
}

TEST_F(QueryTest, OverlapsListCollidersOldestFirst)
{
    // The circle reaches from x = 2 to x = 6, into the trigger (1.5 to 2.5) and into Far (5.5 to
    // 6.5).
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.0f, 0.0f}, 2.0f), (std::vector<Collider2D*>{trigger, solid, farCollider}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({4.0f, 0.0f}, 2.0f, PhysicsLayers::ALL_LAYERS, QueryTriggerInteraction::Ignore),
              (std::vector<Collider2D*>{solid, farCollider}));
    EXPECT_EQ(Physics2D::OverlapCircle({4.0f, 0.0f}, 2.0f, 1u << 8), farCollider);
    // The lowest point of this circle is at y = 2, above the boxes' top at 0.5.
    EXPECT_EQ(Physics2D::OverlapCircle({4.0f, 3.0f}, 1.0f), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2.2f, 0.3f}), trigger);
    EXPECT_EQ(Physics2D::OverlapPoint({2.2f, 0.3f}, PhysicsLayers::ALL_LAYERS, QueryTriggerInteraction::Ignore), nullptr);
    EXPECT_TRUE(solid->OverlapPoint({4.4f, -0.4f}));
    // Solid ends at x = 4.5, so 4.4 is inside and 4.6 is not.
    EXPECT_FALSE(solid->OverlapPoint({4.6f, 0.0f}));
}

} // namespace
