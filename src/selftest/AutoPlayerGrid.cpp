/*
 * Maps a level area onto square cells and finds the cheapest ways across it. Scan asks the physics
 * row by row and sorts each cell by what a body standing there would touch. Costs, paths and line
 * tests then read only those cells, so later changes in the level show only through Set or
 * BlockShootableAround. Both recount the walls beside each cell, on which step costs depend. At
 * reads everything outside the grid as blocked, which spares neighbour loops their bounds checks,
 * whereas Index checks nothing and needs a cell inside.
 */
#include "selftest/AutoPlayerGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "world/CollectableObjectScript.h"

namespace {
constexpr float DIAGONAL = 1.41421356f;
// A cell that shooting clears costs as much as this many free ones: a way round is better
// when it is not much longer.
constexpr float SHOOTABLE_COST = 12.0f;
constexpr float NEAR_BLOCKED_COST = 0.6f;
constexpr int NEAR_RADIUS = 1;
// Eight rings of half-unit cells reach 4 world units along each axis.
constexpr int MAX_NEAREST_RING = 8;
constexpr const char* BULLET_LAYER = "Player Bullets";

bool IsWall(AutoPlayerGrid::Cell cell) { return cell == AutoPlayerGrid::Cell::Blocked || cell == AutoPlayerGrid::Cell::Water; }

// Climbs the parents, so a collider on a child of the vehicle counts as the vehicle.
bool IsPartOf(const engine::GameObject& object, const engine::GameObject& root)
{
    for (const engine::GameObject* o = &object; o; o = o->GetParent())
        if (o == &root) return true;
    return false;
}

// Enemies and the objects they guard fall to bullets; everything else stays.
bool IsShootable(const engine::GameObject& object)
{
    for (const engine::GameObject* o = &object; o; o = o->GetParent())
        if (o->CompareTag("Enemy") || o->name.find("Enemy") != std::string::npos) return true;
    return false;
}
} // namespace

AutoPlayerGrid::AutoPlayerGrid(engine::Vector2 minCorner, int width, int height)
    : _min(minCorner), _width(std::max(width, 1)), _height(std::max(height, 1))
{
    // Multiplied in 64 bits so that the product cannot overflow before the test. An area over the
    // limit shrinks to one cell, and all beyond it reads as blocked.
    if (1LL * _width * _height > MAX_CELLS) _width = _height = 1;
    _cells.assign(static_cast<size_t>(_width) * _height, Cell::Free);
    _nearBlocked.assign(_cells.size(), 0);
}

AutoPlayerGrid AutoPlayerGrid::Scan(engine::Vector2 minCorner, engine::Vector2 maxCorner, const engine::GameObject& body,
    float radius)
{
    // Centres start on the corner itself, hence the extra cell: 10 units give 20 + 1 = 21, with
    // the last centre on the far edge.
    const int width = static_cast<int>(std::ceil((maxCorner.x - minCorner.x) / CELL)) + 1;
    const int height = static_cast<int>(std::ceil((maxCorner.y - minCorner.y) / CELL)) + 1;
    AutoPlayerGrid grid(minCorner, width, height);
    auto& physics = engine::Runtime::Current().GetSystem<engine::PhysicsSystem>();
    const uint32_t mask = physics.GetLayers().CollisionMask(body.layer);
    const int bullets = physics.GetLayers().NameToLayer(BULLET_LAYER);
    // One row at a time: a question per cell would bring the physics up to date each time.
    std::vector<engine::Vector2> centres(static_cast<size_t>(grid._width));
    for (int y = 0; y < grid._height; ++y) {
        for (int x = 0; x < grid._width; ++x) centres[size_t(x)] = grid.CentreOf({x, y});
        const auto row = engine::Physics2D::OverlapCircleAllAt(centres, radius, mask, engine::QueryTriggerInteraction::Ignore);
        for (int x = 0; x < grid._width; ++x) {
            Cell cell = Cell::Free;
            for (engine::Collider2D* c : row[size_t(x)]) {
                const engine::GameObject& hit = c->GetGameObject();
                if (IsPartOf(hit, body)) continue;
                if (const auto* pickup = hit.GetComponentInParent<CollectableObjectScript>()) {
                    if (pickup->GetGameObject().CompareTag("Finish")) cell = Cell::Finish;
                    continue;
                }
                // A layer that bullets pass through is taken for water. This comes before the
                // shootable test, so such an object is never marked as something to shoot away.
                if (bullets >= 0 && !physics.GetLayers().Collide(hit.layer, bullets)) {
                    cell = Cell::Water;
                    continue;
                }
                // A solid obstacle settles the cell. The other kinds keep looking, since a later
                // collider may still be solid.
                if (!IsShootable(hit)) {
                    cell = Cell::Blocked;
                    break;
                }
                // Shooting the object away would leave the water, so Water stays.
                if (cell != Cell::Water) cell = Cell::Shootable;
            }
            grid._cells[grid.Index(x, y)] = cell;
        }
    }
    grid.CountNearBlocked();
    return grid;
}

void AutoPlayerGrid::Set(int x, int y, Cell cell)
{
    if (!Contains(x, y)) return;
    _cells[Index(x, y)] = cell;
    CountNearBlocked();
}

// Covers a square, not a circle: a radius of 1.5 reaches 3 cells each way, 7 by 7 in all. Cells
// are written directly because Set would recount the whole grid for each one.
void AutoPlayerGrid::BlockShootableAround(engine::Vector2 point, float radius)
{
    const Point centre = CellOf(point);
    const int reach = static_cast<int>(std::ceil(radius / CELL));
    for (int y = centre.y - reach; y <= centre.y + reach; ++y)
        for (int x = centre.x - reach; x <= centre.x + reach; ++x)
            if (At(x, y) == Cell::Shootable) _cells[Index(x, y)] = Cell::Blocked;
    CountNearBlocked();
}

bool AutoPlayerGrid::IsPassable(int x, int y) const
{
    const Cell cell = At(x, y);
    return cell != Cell::Blocked && cell != Cell::Water && (cell != Cell::Finish || _finishOpen);
}

// Cells at the rim count the outside as walls: a corner cell has at least 5, so paths keep off the
// edge too.
void AutoPlayerGrid::CountNearBlocked()
{
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            uint8_t near = 0;
            for (int dy = -NEAR_RADIUS; dy <= NEAR_RADIUS; ++dy)
                for (int dx = -NEAR_RADIUS; dx <= NEAR_RADIUS; ++dx)
                    if ((dx || dy) && IsWall(At(x + dx, y + dy))) ++near;
            _nearBlocked[Index(x, y)] = near;
        }
}

// Rounds to the nearest centre: 0.7 from the corner is 1.4 cells, so cell 1. The result may lie
// outside the grid.
AutoPlayerGrid::Point AutoPlayerGrid::CellOf(engine::Vector2 world) const
{
    return {static_cast<int>(std::lround((world.x - _min.x) / CELL)),
        static_cast<int>(std::lround((world.y - _min.y) / CELL))};
}

engine::Vector2 AutoPlayerGrid::CentreOf(Point cell) const { return {_min.x + cell.x * CELL, _min.y + cell.y * CELL}; }

AutoPlayerGrid::Point AutoPlayerGrid::NearestOpen(Point cell) const
{
    // Ring 0 is the cell itself. Within a ring the shortest straight distance wins, and the first
    // found wins a tie. Shootable cells count as open.
    for (int ring = 0; ring <= MAX_NEAREST_RING; ++ring) {
        Point best = cell;
        float bestDistance = -1.0f;
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const Point p{cell.x + dx, cell.y + dy};
                if (!IsPassable(p.x, p.y)) continue;
                const float d = std::hypot(float(dx), float(dy));
                if (bestDistance < 0.0f || d < bestDistance) best = p, bestDistance = d;
            }
        if (bestDistance >= 0.0f) return best;
    }
    return cell;
}

float AutoPlayerGrid::StepCost(int x, int y) const
{
    const size_t i = Index(x, y);
    return (_cells[i] == Cell::Shootable ? SHOOTABLE_COST : 1.0f) + NEAR_BLOCKED_COST * _nearBlocked[i];
}

// A* towards a target, or Dijkstra over all reachable cells when there is none. With a target it
// stops on arrival, so other costs may be unfinished. The start need not be passable, and its own
// cost is not counted.
void AutoPlayerGrid::Search(Point from, const Point* to, std::vector<float>& costs, std::vector<int>* previous) const
{
    costs.assign(_cells.size(), -1.0f);
    if (previous) previous->assign(_cells.size(), -1);
    if (!Contains(from.x, from.y)) return;
    using Entry = std::pair<float, int>; // estimate, cell index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto estimate = [&](int x, int y) {
        if (!to) return 0.0f;
        const float dx = std::abs(float(x - to->x)), dy = std::abs(float(y - to->y));
        // Cost over free cells, 3 across and 1 up giving 3 + 0.414. No step costs less than its
        // length, so this never overestimates and the path stays cheapest.
        return std::max(dx, dy) + (DIAGONAL - 1.0f) * std::min(dx, dy);
    };
    std::vector<bool> done(_cells.size(), false);
    costs[Index(from.x, from.y)] = 0.0f;
    open.push({estimate(from.x, from.y), static_cast<int>(Index(from.x, from.y))});
    while (!open.empty()) {
        const int current = open.top().second;
        open.pop();
        // A cell is pushed again whenever its cost drops, so dearer leftovers are skipped here.
        if (done[current]) continue;
        done[current] = true;
        const int cx = current % _width, cy = current / _width;
        if (to && cx == to->x && cy == to->y) return;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                const int nx = cx + dx, ny = cy + dy;
                if (!IsPassable(nx, ny)) continue;
                // No cutting of corners: both cells beside a diagonal step must be open.
                if (dx && dy && (!IsPassable(cx + dx, cy) || !IsPassable(cx, cy + dy))) continue;
                const int next = static_cast<int>(Index(nx, ny));
                const float cost = costs[current] + StepCost(nx, ny) * (dx && dy ? DIAGONAL : 1.0f);
                if (costs[next] >= 0.0f && costs[next] <= cost) continue;
                costs[next] = cost;
                if (previous) (*previous)[next] = current;
                open.push({cost + estimate(nx, ny), next});
            }
    }
}

std::vector<float> AutoPlayerGrid::CostsFrom(Point from) const
{
    std::vector<float> costs;
    Search(from, nullptr, costs, nullptr);
    return costs;
}

std::vector<engine::Vector2> AutoPlayerGrid::Path(Point from, Point to) const
{
    std::vector<float> costs;
    std::vector<int> previous;
    Search(from, &to, costs, &previous);
    std::vector<engine::Vector2> path;
    // Bounds come first, as Index has no check. The result is also empty when both cells are the
    // same.
    if (!Contains(to.x, to.y) || costs[Index(to.x, to.y)] < 0.0f) return path;
    for (int at = static_cast<int>(Index(to.x, to.y)); at != static_cast<int>(Index(from.x, from.y)); at = previous[at])
        path.push_back(CentreOf({at % _width, at / _width}));
    std::reverse(path.begin(), path.end());
    return path;
}

template <class Passes>
bool AutoPlayerGrid::IsClearAlong(engine::Vector2 a, engine::Vector2 b, Passes passes) const
{
    const float length = (b - a).Magnitude();
    // Samples at most a quarter unit apart, both ends included. At least one step keeps the
    // division valid when the points coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (CELL * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        const Point c = CellOf(a + (b - a) * (float(i) / float(steps)));
        if (!passes(c)) return false;
    }
    return true;
}

bool AutoPlayerGrid::IsClearLine(engine::Vector2 a, engine::Vector2 b) const
{
    // IsPassable lets shootable cells through, so they are ruled out separately: driving straight
    // would run into them.
    return IsClearAlong(a, b, [this](Point c) { return At(c.x, c.y) != Cell::Shootable && IsPassable(c.x, c.y); });
}

bool AutoPlayerGrid::IsClearShot(engine::Vector2 a, engine::Vector2 b) const
{
    // Only Blocked stops a shot, which includes leaving the grid; water and a closed finish do
    // not.
    return IsClearAlong(a, b, [this](Point c) { return At(c.x, c.y) != Cell::Blocked; });
}
