/*
 * Tests splitting polygon outlines into convex pieces, and the colliders built from them. The
 * first part calls the decomposition directly and checks each piece and the total area, or the
 * error text for outlines it refuses. The second part puts such outlines on scene objects, runs
 * physics steps and looks at overlap queries, contacts and log lines, including how a collider
 * loses its shape and gets it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Log.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

#include "physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Signed area by the shoelace sum, with the last point joined to the first: positive for
// counter-clockwise outlines, negative for clockwise ones. The unit square gives 1 or -1 depending
// on its direction.
double Area(const std::vector<Vector2>& p)
{
    double twice = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice / 2.0;
}

// Odd points use the inner radius, so two different radii give a star and equal ones a regular
// polygon. A star needs an even n for the radii to alternate all the way round.
std::vector<Vector2> RegularPolygon(int n, float radius, float innerRadius)
{
    std::vector<Vector2> points;
    for (int i = 0; i < n; ++i) points.push_back(Vector2::FromAngle(360.0f * i / n) * (i % 2 ? innerRadius : radius));
    return points;
}

struct SplitCase {
    const char* name;
    std::vector<Vector2> outline;
    size_t maxPieces;
};

class DecompositionTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DecompositionTest, PiecesAreConvexSmallCounterClockwiseAndCoverTheOutline)
{
    const SplitCase& c = GetParam();
    ConvexDecomposition::Result result = ConvexDecomposition::Decompose(c.outline);
    ASSERT_EQ(result.error, "");
    ASSERT_FALSE(result.pieces.empty());
    EXPECT_LE(result.pieces.size(), c.maxPieces);
    double total = 0.0;
    for (const auto& piece : result.pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), ConvexDecomposition::MAX_PIECE_VERTICES);
        for (size_t i = 0; i < piece.size(); ++i) {
            // The cross product of a-to-b and a-to-d is negative where the outline turns right at
            // b. The small tolerance lets straight corners pass despite float rounding.
            Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
            EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), -1e-5f) << "turns right";
        }
        total += Area(piece);
    }
    // The outline may run clockwise, so its sign is dropped: ClockwiseSquare has area -1, while
    // its counter-clockwise pieces add up to 1.
    EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-4);
}

// The number in each case is the most pieces allowed. TwentyGon is convex but may need several,
// because a piece holds at most MAX_PIECE_VERTICES corners. The repeated and straight points of
// the last case must not cost an extra piece.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecompositionTest,
    ::testing::Values(SplitCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
                      SplitCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
                      SplitCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
                      SplitCase{"UShape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
                      SplitCase{"TwentyGon", RegularPolygon(20, 1.0f, 1.0f), 4},
                      SplitCase{"Star", RegularPolygon(16, 2.0f, 0.8f), 10},
                      SplitCase{"RepeatedAndStraightPoints", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 1}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(DecompositionRejectionTest, RefusesOutlinesWithoutAUsableShape)
{
    const float nan = std::nanf("");
    // The second outline is a bow tie whose signed area is 0, yet the crossing is what must be
    // reported. In the third, the point (1, 0) lies on the edge from (0, 0) to (2, 0), which
    // counts as touching. 257 points is one over the limit.
    std::vector<std::pair<std::vector<Vector2>, std::string>> cases = {
        {{{0, 0}, {1, 0}}, "needs at least 3 points"},
        {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "crosses or touches itself"},
        {{{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}, "crosses or touches itself"},
        {{{0, 0}, {1, 1}, {2, 2}}, "has no area"},
        {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, "has no area"},
        {{{0, 0}, {nan, 0}, {0, 1}}, "has a point that is not a finite number within range"},
        {{{0, 0}, {1e9f, 0}, {0, 1}}, "has a point that is not a finite number within range"},
        {RegularPolygon(257, 1.0f, 1.0f), "has more than 256 points"},
    };
    for (const auto& [outline, error] : cases) {
        ConvexDecomposition::Result result = ConvexDecomposition::Decompose(outline);
        EXPECT_EQ(result.error, error);
        EXPECT_TRUE(result.pieces.empty());
    }
}

class PolygonColliderTest : public PhysicsFixture {};

TEST_F(PolygonColliderTest, ConcaveOutlineHasItsNotchFree)
{
    GameObject* rock = runtime->CreateGameObject("Rock");
    rock->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, 1.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 0.5f}), nullptr);
    // This point is inside the outline's 2 by 2 bounds but in the corner the L leaves out.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
}

TEST_F(PolygonColliderTest, ABodyOnTwoPiecesOfOneOutlineHasOneContactWithAllPoints)
{
    // Into the inner corner of an L, so that both convex pieces touch the box: one pair,
    // one enter, the points of both pieces, then stays.
    GameObject* rock = runtime->CreateGameObject("Rock");
    rock->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The unit box spans 0.8 to 1.8 on both axes, so it reaches 0.2 into both arms of the L, whose
    // inner edges lie at 1.
    GameObject* box = Box("Box", {1.3f, 1.3f});
    Body(box, RigidbodyType2D::Dynamic);
    ContactJournal* journal = Journal(box);
    Steps(1);
    EXPECT_EQ(journal->Count("CollisionEnter:Rock"), 1);
    EXPECT_GT(journal->lastCollision.contactCount, 2);
    Steps(1);
    EXPECT_EQ(journal->Count("CollisionEnter:Rock"), 1);
    EXPECT_EQ(journal->Count("CollisionStay:Rock"), 1);
}

TEST_F(PolygonColliderTest, DegenerateShapesAreLoggedOnceAndGiveNoShape)
{
    LogCapture log;
    GameObject* rock = runtime->CreateGameObject("Rock");
    auto* polygon = rock->AddComponent<PolygonCollider2D>();
    polygon->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    GameObject* crate = runtime->CreateGameObject("Crate");
    crate->AddComponent<BoxCollider2D>()->size = {0.0f, 1.0f};
    Body(crate, RigidbodyType2D::Dynamic);
    GameObject* ball = runtime->CreateGameObject("Ball");
    ball->AddComponent<CircleCollider2D>()->radius = -1.0f;
    // Three steps with the same bad shapes: each collider may log its reason once, not once per
    // step.
    Steps(3);

    EXPECT_EQ(log.Count("PolygonCollider2D on 'Rock': the outline crosses or touches itself; it has no shape"), 1u);
    EXPECT_EQ(log.Count("BoxCollider2D on 'Crate': the outline has no area; it has no shape"), 1u);
    EXPECT_EQ(log.Count("CircleCollider2D on 'Ball': the radius must be a positive number; it has no shape"), 1u);
    EXPECT_FALSE(polygon->IsSimulated());

    // New valid points must revive the same collider at the next step, without it being added
    // again.
    polygon->points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Steps(1);
    EXPECT_TRUE(polygon->IsSimulated());
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), polygon);
}

TEST_F(PolygonColliderTest, ScaleShrinkingAShapeToNothingDropsItQuietly)
{
    LogCapture log;
    GameObject* rock = Box("Rock", {0.0f, 0.0f});
    // A zero scale leaves no area either, but unlike the bad outlines above it must log nothing,
    // and the shape returns with the scale.
    rock->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    Steps(1);
    EXPECT_FALSE(rock->GetComponent<Collider2D>()->IsSimulated());
    EXPECT_TRUE(log.Lines().empty());
    rock->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Steps(1);
    EXPECT_TRUE(rock->GetComponent<Collider2D>()->IsSimulated());
}

} // namespace
