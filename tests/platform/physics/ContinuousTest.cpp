/*
 * Fires a small fast circle at a thin wall and checks that both sides hear exactly one enter,
 * though no step ends with the two touching. The cases vary body type, trigger flag and frame
 * rate. A solid dynamic body must be stopped by the wall, while triggers and kinematic bodies must
 * be noticed and still fly on.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

struct FastCase {
    const char* name;
    RigidbodyType2D type;
    bool trigger;
    // Changes the frame length only; Steps counts physics steps. At 144 frames a second a 0.02
    // second step takes about three frames.
    int framesPerSecond;
};

class ContinuousTest : public PhysicsFixture, public ::testing::WithParamInterface<FastCase> {};

// At 90 units a second a body covers 1.8 units per step: far more than the wall is thick.
TEST_P(ContinuousTest, FastBodyNeverPassesAThinWallUnnoticed)
{
    const FastCase& c = GetParam();
    virtualClock->SetStep(1.0 / c.framesPerSecond);
    GameObject* wall = Box("Wall", {5.0f, 0.0f}, {0.05f, 4.0f});
    GameObject* bullet = Circle("Bullet", {0.0f, 0.0f}, 0.1f, c.trigger);
    Rigidbody2D* rb = Body(bullet, c.type);
    // The bullet touches the wall only while its centre is between 4.875 and 5.125. Its step
    // positions run 0, 1.8, 3.6, 5.4, so a test of end positions alone would miss it.
    rb->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
    rb->velocity = {90.0f, 0.0f};
    ContactJournal* journal = Journal(bullet);
    ContactJournal* wallJournal = Journal(wall);
    Steps(10);

    std::string family = c.trigger ? "Trigger" : "Collision";
    EXPECT_EQ(journal->Count(family + "Enter:Wall"), 1) << ::testing::PrintToString(journal->entries);
    EXPECT_EQ(wallJournal->Count(family + "Enter:Bullet"), 1);
    // Ten steps would carry a free bullet to about 18, well past the limit of 10 used for the
    // others.
    bool solid = !c.trigger && c.type == RigidbodyType2D::Dynamic;
    if (solid) EXPECT_LT(bullet->GetTransform().GetPosition().x, 5.0f);
    else EXPECT_GT(bullet->GetTransform().GetPosition().x, 10.0f); // flew on through
}

INSTANTIATE_TEST_SUITE_P(
    FrameRates, ContinuousTest,
    ::testing::Values(FastCase{"Solid30", RigidbodyType2D::Dynamic, false, 30},
                      FastCase{"Solid60", RigidbodyType2D::Dynamic, false, 60},
                      FastCase{"Solid144", RigidbodyType2D::Dynamic, false, 144},
                      FastCase{"Trigger30", RigidbodyType2D::Dynamic, true, 30},
                      FastCase{"Trigger60", RigidbodyType2D::Dynamic, true, 60},
                      FastCase{"Trigger144", RigidbodyType2D::Dynamic, true, 144},
                      FastCase{"Kinematic60", RigidbodyType2D::Kinematic, false, 60},
                      FastCase{"KinematicTrigger144", RigidbodyType2D::Kinematic, true, 144}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

} // namespace
