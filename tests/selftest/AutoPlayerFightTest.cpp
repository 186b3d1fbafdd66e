/*
 * Checks the decisions of the fight logic without a scene: each test builds a situation from
 * positions and angles, passes it with a grid to Decide, and compares the returned deflection,
 * direction and fire flag. The first test varies distance and aim on an open field, the second
 * blocks the way back in two steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Mathf.h"
#include "selftest/AutoPlayerFight.h"
#include "selftest/AutoPlayerGrid.h"

namespace {

using Fight = AutoPlayerFight;

float DegreesOf(engine::Vector2 v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }

// The vehicle at (10, 10) of an open 20 x 20 field, the foe straight to its right (0°).
TEST(AutoPlayerFightTest, AimsOnTheSpotFiresWhenAimedClosesInFromAfarAndBacksAwayFromANearFoe)
{
    struct Case {
        const char* what;
        float distance;
        float hull;
        float turret;
        float wantDeflection;
        float wantHeading;
        bool wantFire;
    };
    // Turret angles of 3, -2 and 1 degrees count as aimed at the foe, while 40, 90 and 170 do not.
    // Distance 5 is good range, 9 is far and 2 is near.
    const Case cases[] = {
        {"turret off the foe: turn nearly on the spot", 5.0f, 90.0f, 90.0f, Fight::TURN_DEFLECTION, 0.0f, false},
        {"aimed within good range: fire and hold", 5.0f, 0.0f, 3.0f, Fight::TURN_DEFLECTION, 0.0f, true},
        {"aimed from afar: close in firing", 9.0f, 10.0f, -2.0f, Fight::DRIVE_DEFLECTION, 0.0f, true},
        {"far but not aimed: turn first", 9.0f, 10.0f, 40.0f, Fight::TURN_DEFLECTION, 0.0f, false},
        {"near, front to the foe: back away in reverse", 2.0f, 20.0f, 1.0f, Fight::DRIVE_DEFLECTION, 180.0f, true},
        {"near, back to the foe: turn to it first", 2.0f, 180.0f, 170.0f, Fight::TURN_DEFLECTION, 0.0f, false},
    };
    const AutoPlayerGrid field({0, 0}, 40, 40);
    for (const Case& c : cases) {
        const Fight::Move move = Fight::Decide({{10, 10}, c.hull, c.turret, {10 + c.distance, 10}}, field);
        EXPECT_FLOAT_EQ(move.deflection, c.wantDeflection) << c.what;
        // Compares through the shortest turn, since atan2 may give a heading straight back as 180
        // or as -180.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(DegreesOf(move.direction), c.wantHeading), 0.0f, 0.01f) << c.what;
        EXPECT_EQ(move.fire, c.wantFire) << c.what;
    }
}

TEST(AutoPlayerFightTest, BacksAwayToASideWhenAWallStandsBehindAndHoldsWhenBoxedIn)
{
    AutoPlayerGrid grid({0, 0}, 40, 40);
    // A wall right behind the vehicle, across its way straight back.
    for (int y = 14; y <= 26; ++y) grid.Set(16, y, AutoPlayerGrid::Cell::Blocked);
    const Fight::Situation near{{10, 10}, 0.0f, 0.0f, {12, 10}};
    const Fight::Move side = Fight::Decide(near, grid);
    EXPECT_FLOAT_EQ(side.deflection, Fight::DRIVE_DEFLECTION);
    // The absolute value accepts either side: the way out must leave the straight line back yet
    // stay within the reverse cone.
    const float away = std::abs(engine::Mathf::DeltaAngle(DegreesOf(side.direction), 180.0f));
    EXPECT_GT(away, 1.0f);
    EXPECT_LE(away, Fight::REVERSE_CONE_DEGREES);

    // Walls on every side behind it: it stays and fights.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x <= 18; ++x) grid.Set(x, y, AutoPlayerGrid::Cell::Blocked);
    // The blocked cells now reach x = 9.5 along the whole field, so no direction within the cone
    // is left.
    const Fight::Move held = Fight::Decide(near, grid);
    EXPECT_FLOAT_EQ(held.deflection, Fight::TURN_DEFLECTION);
    EXPECT_TRUE(held.fire);
}

} // namespace
