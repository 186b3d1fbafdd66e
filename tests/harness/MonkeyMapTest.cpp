/*
 * Builds a MonkeyMap from a small physics scene and checks the waypoints it hands out: round a
 * wall, straight over open ground, and none when the goal is shut in or the camera limits are
 * missing. Each test places its boxes, runs a frame, and only then calls Build, after which
 * NextWaypoint is asked for one step at a time.
 */
#include <gtest/gtest.h>

#include "harness/MonkeyMap.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"

#include "SceneFixture.h"

using engine::Vector2;

namespace {

// A 20 x 10 ground between camera limits, with boxes for walls.
class MonkeyMapTest : public SceneFixture {
protected:
    MonkeyMapTest()
    {
        runtime->GetSystem<engine::PhysicsSystem>().SetLayers(engine::PhysicsLayers{});
        runtime->CreateGameObject("Camera Limit Top-Left")->GetTransform().SetPosition(Vector2{0, 10});
        runtime->CreateGameObject("Camera Limit Bottom-Right")->GetTransform().SetPosition(Vector2{20, 0});
        vehicle = Box("Player Body", {5, 3}, {1, 1}, false);
    }
    engine::GameObject* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger)
    {
        engine::GameObject* o = runtime->CreateGameObject(name);
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }
    // Follows the waypoints from `from`; the places passed, ending at `to` when it arrives.
    std::vector<Vector2> Drive(const MonkeyMap& map, Vector2 from, Vector2 to) const
    {
        std::vector<Vector2> passed{from};
        // Arrival is an exact comparison, so the last waypoint has to be the goal itself. The cap
        // of 200 steps ends a route that circles; such a route, or one with no next waypoint,
        // leaves a last place other than the goal.
        for (int step = 0; step < 200 && !(passed.back() == to); ++step) {
            const std::optional<Vector2> next = map.NextWaypoint(passed.back(), to);
            if (!next) break;
            passed.push_back(*next);
        }
        return passed;
    }

    engine::GameObject* vehicle;
};

TEST_F(MonkeyMapTest, TheWayGoesRoundAWallAndArrives)
{
    Box("Wall", {10, 3}, {1, 8}, false); // y -1 to 7; open above
    // A trigger lies right on the goal, so the route arrives only if triggers don't count as
    // walls.
    Box("Award", {15, 3}, {1, 1}, true);
    Frames(1);
    MonkeyMap map;
    ASSERT_TRUE(map.Build(*runtime, *vehicle));
    const std::vector<Vector2> passed = Drive(map, {5, 3}, {15, 3});
    ASSERT_EQ(passed.back(), (Vector2{15, 3}));
    // The wall spans x 9.5 to 10.5 and ends at y 7. Half the vehicle's width of 1 added on each
    // side gives the forbidden band, x 9 to 11 below y 7.5.
    for (const Vector2& p : passed)
        EXPECT_FALSE(p.x > 9.0f && p.x < 11.0f && p.y < 7.5f) << "through the wall at " << p.x << ", " << p.y;
}

TEST_F(MonkeyMapTest, OpenGroundIsCrossedStraightAndAClosedPlaceHasNoWay)
{
    Frames(1);
    MonkeyMap open;
    ASSERT_TRUE(open.Build(*runtime, *vehicle));
    for (const Vector2& p : Drive(open, {5, 3}, {15, 3})) EXPECT_NEAR(p.y, 3.0f, 0.3f);

    // A pen round the goal.
    Box("North", {15, 6}, {6, 1}, false);
    Box("South", {15, 0}, {6, 1}, false);
    Box("West", {12, 3}, {1, 7}, false);
    Box("East", {18, 3}, {1, 7}, false);
    Frames(1);
    // A fresh map, because the first was built before the pen stood.
    MonkeyMap closed;
    ASSERT_TRUE(closed.Build(*runtime, *vehicle));
    EXPECT_FALSE(closed.NextWaypoint({5, 3}, {15, 3}));
}

TEST_F(MonkeyMapTest, ALevelWithoutCameraLimitsHasNoMap)
{
    runtime->Destroy(runtime->Find("Camera Limit Top-Left"));
    Frames(1);
    MonkeyMap map;
    EXPECT_FALSE(map.Build(*runtime, *vehicle));
    // Asking for a waypoint is allowed even after Build has failed, and yields nothing.
    EXPECT_FALSE(map.NextWaypoint({5, 3}, {15, 3}));
}

} // namespace
