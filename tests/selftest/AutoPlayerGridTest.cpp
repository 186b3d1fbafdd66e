/*
 * Checks path finding, sight lines and shot lines on a grid of cells, and how such a grid is read
 * out of a physics scene. The first tests draw small maps as text, let FromRows build the grid
 * and, where the route matters, turn the world positions of a path back into cells. The last test
 * places real colliders, runs a frame and scans them, so it covers the step from tags, layers and
 * triggers to kinds of cell. Cell coordinates count from the bottom left, while the maps are
 * written top row first.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "selftest/AutoPlayerGrid.h"
#include "world/CollectableObjectScript.h"

using Cell = AutoPlayerGrid::Cell;
using Point = AutoPlayerGrid::Point;

namespace {

// A grid from rows of text, bottom row last: '#' blocked, 'e' shootable, 'F' finish.
AutoPlayerGrid FromRows(const std::vector<std::string>& rows)
{
    // The first row sets the width for the whole grid, so there must be at least one row and the
    // others must be just as long.
    const int height = static_cast<int>(rows.size());
    AutoPlayerGrid grid({0, 0}, static_cast<int>(rows[0].size()), height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
            const char c = rows[row][x];
            // Flips the row order: in a map of four rows, row 0 becomes y 3 and the last row
            // becomes y 0. Other characters, such as S, G or a, leave their cell as constructed
            // and just mark places for the reader.
            const int y = height - 1 - row;
            if (c == '#') grid.Set(x, y, Cell::Blocked);
            if (c == 'e') grid.Set(x, y, Cell::Shootable);
            if (c == 'F') grid.Set(x, y, Cell::Finish);
        }
    return grid;
}

std::vector<Point> Cells(const AutoPlayerGrid& grid, const std::vector<engine::Vector2>& path)
{
    std::vector<Point> cells;
    for (engine::Vector2 p : path) cells.push_back(grid.CellOf(p));
    return cells;
}

bool Passes(const std::vector<Point>& cells, Point p)
{
    return std::find(cells.begin(), cells.end(), p) != cells.end();
}

// Column 3 is walled from y 0 to y 2, so the way from (0,0) to (4,0) has to climb to the top row
// and come down again in column 4.
TEST(AutoPlayerGrid, PathsGoRoundWallsWithoutCuttingCorners)
{
    const AutoPlayerGrid grid = FromRows({
        ".....",
        ".###.",
        "...#.",
        "S..#G",
    });
    const auto cells = Cells(grid, grid.Path({0, 0}, {4, 0}));
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.back(), (Point{4, 0}));
    for (Point p : cells) EXPECT_TRUE(grid.IsPassable(p.x, p.y)) << p.x << "," << p.y;
    // Round the top of the wall: from (2,1) a diagonal to (3,2)... would clip (3,1).
    for (size_t i = 1; i < cells.size(); ++i) {
        // For a diagonal step, say (0,0) to (1,1), the two cells beside it, (1,0) and (0,1), must
        // both be open.
        const Point a = cells[i - 1], b = cells[i];
        if (a.x != b.x && a.y != b.y) EXPECT_TRUE(grid.IsPassable(b.x, a.y) && grid.IsPassable(a.x, b.y));
    }
    // A diagonal from (3,3) down to (4,2) would clip the blocked (3,2), so the corner cell (4,3)
    // has to be on the path.
    EXPECT_TRUE(Passes(cells, {4, 3}));

    const AutoPlayerGrid closed = FromRows({
        "..#..",
        "..#..",
    });
    // Column 2 is blocked in both rows. An unreachable goal shows as an empty path and as a
    // negative cost, while (1,1) on the near side has a positive one.
    EXPECT_TRUE(closed.Path({0, 0}, {4, 0}).empty());
    EXPECT_LT(closed.CostAt(closed.CostsFrom({0, 0}), {4, 1}), 0.0f);
    EXPECT_GT(closed.CostAt(closed.CostsFrom({0, 0}), {1, 1}), 0.0f);
}

TEST(AutoPlayerGrid, ShootingThroughIsTakenOnlyWhenTheWayRoundIsMuchLonger)
{
    const AutoPlayerGrid shortDetour = FromRows({
        ".....",
        "S.e.G",
        ".....",
    });
    // Straight on is four steps, yet the open rows above and below must win, so crossing a
    // shootable cell has to cost more than stepping one row aside.
    EXPECT_FALSE(Passes(Cells(shortDetour, shortDetour.Path({0, 1}, {4, 1})), {2, 1}));

    const AutoPlayerGrid noDetour = FromRows({
        "#####",
        "S.e.G",
        "#####",
    });
    EXPECT_TRUE(Passes(Cells(noDetour, noDetour.Path({0, 1}, {4, 1})), {2, 1}));
}

TEST(AutoPlayerGrid, AShotFliesPastWhatBulletsClearButNotThroughWalls)
{
    const AutoPlayerGrid grid = FromRows({
        "a.e.b",
        ".....",
        "c.#.d",
    });
    // Both queries take world positions, so the cells are turned into their centres first.
    const auto line = [&](Point from, Point to) { return grid.IsClearLine(grid.CentreOf(from), grid.CentreOf(to)); };
    const auto shot = [&](Point from, Point to) { return grid.IsClearShot(grid.CentreOf(from), grid.CentreOf(to)); };
    EXPECT_FALSE(line({0, 2}, {4, 2}));
    EXPECT_TRUE(shot({0, 2}, {4, 2}));
    EXPECT_FALSE(line({0, 0}, {4, 0}));
    EXPECT_FALSE(shot({0, 0}, {4, 0}));
    EXPECT_TRUE(line({0, 1}, {4, 1}));
    EXPECT_TRUE(shot({0, 1}, {4, 1}));
}

TEST(AutoPlayerGrid, TheFinishStaysClosedUntilTheWayLeadsThere)
{
    AutoPlayerGrid grid = FromRows({
        "#####",
        "S.F.A",
        "#####",
    });
    EXPECT_TRUE(grid.Path({0, 1}, {4, 1}).empty());
    EXPECT_FALSE(grid.IsClearLine(grid.CentreOf({0, 1}), grid.CentreOf({4, 1})));
    grid.SetFinishOpen(true);
    // Four cells, (1,1) to (4,1): the start cell is left out of the path.
    EXPECT_EQ(grid.Path({0, 1}, {4, 1}).size(), 4u);
    EXPECT_TRUE(grid.IsClearLine(grid.CentreOf({0, 1}), grid.CentreOf({4, 1})));

    grid.BlockShootableAround(grid.CentreOf({2, 1}), 1.0f);
    EXPECT_EQ(grid.At(2, 1), Cell::Finish); // only shootable cells turn to walls
}

TEST(AutoPlayerGrid, NearestOpenCellAndWorldPositions)
{
    AutoPlayerGrid grid({-2.0f, 1.0f}, 6, 4);
    EXPECT_EQ(grid.CellOf({-2.0f, 1.0f}), (Point{0, 0}));
    // This point lies 1.2 right of and above the origin. Column 2 is centred 1.0 from it, so the
    // point still belongs to column 2 and, likewise, row 2.
    EXPECT_EQ(grid.CellOf({-0.8f, 2.2f}), (Point{2, 2}));
    EXPECT_EQ(grid.CentreOf({2, 2}).x, -1.0f);
    grid.Set(2, 2, Cell::Blocked);
    grid.Set(3, 2, Cell::Blocked);
    // (3,2) is blocked as well, so the search cannot settle for that neighbour; (1,2), (2,1) and
    // (2,3) are the open cells one step away.
    const Point open = grid.NearestOpen({2, 2});
    EXPECT_NE(grid.At(open.x, open.y), Cell::Blocked);
    EXPECT_LE(std::abs(open.x - 2) + std::abs(open.y - 2), 1);
    EXPECT_EQ(grid.At(-1, 0), Cell::Blocked); // outside counts as a wall
}

class AutoPlayerScanTest : public SceneFixture {
protected:
    engine::GameObject* Box(const char* name, engine::Vector2 position, engine::Vector2 size)
    {
        engine::GameObject* o = runtime->CreateGameObject(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
};

TEST_F(AutoPlayerScanTest, ThePhysicsDecidesWhatBlocksTheBody)
{
    engine::GameObject* body = runtime->CreateGameObject("Player Body");
    body->AddComponent<engine::Rigidbody2D>();
    body->AddComponent<engine::CircleCollider2D>()->radius = 0.37f;
    // This box spans x 2.5 to 3.5. The probes below at 2.5 and 2 sit on its left face and half a
    // unit before it, which is more than the body's radius of 0.37.
    Box("Container Wall(Clone)", {3, 0}, {1, 1});
    Box("Enemy Body", {0, 3}, {1, 1})->tag = "Enemy";
    Box("Award(Clone)", {3, 3}, {0.6f, 0.6f})->AddComponent<CollectableObjectScript>();
    // The finish carries the same script as the award, which scans as free, so the tag has to
    // outweigh the script.
    engine::GameObject* finish = Box("Finish Position(Clone)", {-3, 0}, {1, 1});
    finish->tag = "Finish";
    finish->AddComponent<CollectableObjectScript>();
    engine::GameObject* mud = Box("Mud", {-3, 3}, {1, 1});
    mud->GetComponent<engine::BoxCollider2D>()->isTrigger = true;
    const int water = runtime->GetSystem<engine::PhysicsSystem>().GetLayers().NameToLayer("Water");
    // Stops here if the layer name is unknown, before a negative index is used as a layer.
    ASSERT_GE(water, 0);
    Box("Water Set(Clone)", {0, -3}, {4, 1})->layer = water;
    Frames(1);

    const AutoPlayerGrid grid = AutoPlayerGrid::Scan({-5, -5}, {5, 5}, *body, 0.4f);
    auto at = [&](engine::Vector2 p) {
        const Point c = grid.CellOf(p);
        return grid.At(c.x, c.y);
    };
    EXPECT_EQ(at({0, 0}), Cell::Free); // the body itself does not count
    EXPECT_EQ(at({3, 0}), Cell::Blocked);
    EXPECT_EQ(at({2.5f, 0}), Cell::Blocked); // the wall's edge
    EXPECT_EQ(at({2, 0}), Cell::Free);        // 0.4 short of it
    EXPECT_EQ(at({0, 3}), Cell::Shootable);
    EXPECT_EQ(at({3, 3}), Cell::Free);
    EXPECT_EQ(at({-3, 0}), Cell::Finish);
    EXPECT_EQ(at({-3, 3}), Cell::Free);
    // Water stops the vehicle, not a shot over it.
    EXPECT_EQ(at({0, -3}), Cell::Water);
    const Point river = grid.CellOf({0, -3});
    EXPECT_FALSE(grid.IsPassable(river.x, river.y));
    // The water covers y -3.5 to -2.5, so a line from -1.5 to -4.5 crosses all of it.
    EXPECT_FALSE(grid.IsClearLine({0, -1.5f}, {0, -4.5f}));
    EXPECT_TRUE(grid.IsClearShot({0, -1.5f}, {0, -4.5f}));
}

} // namespace
