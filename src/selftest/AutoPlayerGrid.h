#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Vector2.h"

namespace engine {
class GameObject;
}

// The level as the headless player sees it: square cells over the level's area, each free,
// blocked for the vehicle's body by the physics of walls, trees and buildings or by water, or
// blocked by something that shooting can clear (enemies and their objects), or the finish,
// which ends the level when touched and so stays closed until the way leads there.
// Pickups lie on free cells. Shortest paths keep clear of walls where the level allows.
class AutoPlayerGrid {
public:
    static constexpr float CELL = 0.5f;
    static constexpr int MAX_CELLS = 2'000'000;

    // Water stops the vehicle but not bullets, which fly over it.
    enum class Cell : uint8_t { Free, Blocked, Shootable, Finish, Water };

    // The cells of the area between two corners (world units) for a body of the radius,
    // asked of the physics of the current runtime; the body's own colliders and triggers
    // do not count.
    static AutoPlayerGrid Scan(engine::Vector2 minCorner, engine::Vector2 maxCorner, const engine::GameObject& body,
        float radius);
    // A grid of free cells, for tests and for marking by hand.
    AutoPlayerGrid(engine::Vector2 minCorner, int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    Cell At(int x, int y) const { return Contains(x, y) ? _cells[Index(x, y)] : Cell::Blocked; }
    void Set(int x, int y, Cell cell);
    // Cells that shooting did not clear after all, within the radius of a point.
    void BlockShootableAround(engine::Vector2 point, float radius);
    // Whether the finish's cells may be driven over.
    void SetFinishOpen(bool open) { _finishOpen = open; }
    bool IsPassable(int x, int y) const;

    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };
    Point CellOf(engine::Vector2 world) const;
    engine::Vector2 CentreOf(Point cell) const;
    // The nearest cell that is not blocked, searching outwards; the cell itself when none.
    Point NearestOpen(Point cell) const;

    // Cost of the cheapest way from the cell to every cell (negative where none leads).
    std::vector<float> CostsFrom(Point from) const;
    // The cheapest way between two cells as cell centres, start excluded; empty when none.
    std::vector<engine::Vector2> Path(Point from, Point to) const;
    // Whether a body could drive straight between two points without touching a blocked cell.
    bool IsClearLine(engine::Vector2 a, engine::Vector2 b) const;
    // Whether a shot could fly straight between two points: what bullets clear does not stop
    // it, and enemies that moved since the scan leave their old cells marked.
    bool IsClearShot(engine::Vector2 a, engine::Vector2 b) const;

    float CostAt(const std::vector<float>& costs, Point p) const { return costs[Index(p.x, p.y)]; }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * _width + x; }
    // Costs of the search and the predecessor of each cell.
    void Search(Point from, const Point* to, std::vector<float>& costs, std::vector<int>* previous) const;
    float StepCost(int x, int y) const;
    void CountNearBlocked();
    // Whether every point of the straight line between two points lies on a cell that passes.
    template <class Passes>
    bool IsClearAlong(engine::Vector2 a, engine::Vector2 b, Passes passes) const;

    engine::Vector2 _min;
    bool _finishOpen = false;
    int _width = 0;
    int _height = 0;
    std::vector<Cell> _cells;
    // Blocked cells close by make a cell dearer, so paths keep off the walls.
    std::vector<uint8_t> _nearBlocked;
};
