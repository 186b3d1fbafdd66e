/*
 * Checks that destroying a scene's objects takes their static fixtures out of the physics world,
 * then that a moving body still collides with a wall that stayed or came afterwards. The test runs
 * the whole cycle twice on one world, so each pass first clears what the one before left behind.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "PhysicsFixture.h"

using namespace engine;
using Type = RigidbodyType2D;

namespace {

class SceneTeardownTest : public PhysicsFixture {};

// Counts fixtures, not bodies, so the number is the same whether walls share a static body or have
// one each.
int GroundShapes(PhysicsSystem& physics)
{
    int shapes = 0;
    for (const b2Body* b = physics.GetWorld().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_staticBody)
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++shapes;
    return shapes;
}

// A scene's scenery leaves the world with its scene; scenery that stays (kept across scene
// loads, or destroyed on its own) keeps working, and so does the next scene's.
TEST_F(SceneTeardownTest, ASceneSceneryGoesWithItAndWhatStaysStillCollides)
{
    for (const bool keepOne : {false, true}) {
        SCOPED_TRACE(keepOne ? "one wall kept" : "all go");
        runtime->DestroySceneObjects();
        Steps(1);
        GameObject* walls = runtime->CreateGameObject("Walls");
        for (int i = 0; i < 50; ++i) Box("Wall", {20.0f + i, 0.0f})->GetTransform().SetParent(&walls->GetTransform());
        GameObject* kept = Box("Kept Wall", {0.0f, 0.0f}, {1.0f, 4.0f});
        if (keepOne) runtime->DontDestroyOnLoad(kept);
        Steps(1);
        // The 50 walls under one parent plus the box at the origin.
        ASSERT_EQ(GroundShapes(*physics), 51);

        runtime->DestroySceneObjects();
        Steps(1);
        EXPECT_EQ(GroundShapes(*physics), keepOne ? 1 : 0);

        Box("Next Wall", {0.0f, 6.0f}, {1.0f, 4.0f});
        // The two walls stand at heights 0 and 6, so the tank's own height picks the one it runs
        // into.
        GameObject* tank = Box("Tank", {-2.0f, keepOne ? 0.0f : 6.0f});
        Rigidbody2D* rb = Body(tank, Type::Dynamic);
        rb->freezeRotation = true;
        rb->velocity = {5.0f, 0.0f};
        ContactJournal* journal = Journal(tank);
        Steps(40);
        EXPECT_EQ(journal->Count(std::string("CollisionEnter:") + (keepOne ? "Kept Wall" : "Next Wall")), 1);
        EXPECT_EQ(GroundShapes(*physics), keepOne ? 2 : 1);
        if (keepOne) runtime->Destroy(kept);
    }
}

} // namespace
