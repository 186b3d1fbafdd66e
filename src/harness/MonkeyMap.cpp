/*
 * Finds a way for the vehicle around the level's solid colliders, on a grid of square cells laid
 * between the two camera limit markers. Build must succeed first: it opens every cell, then closes
 * those too near an obstacle. NextWaypoint moves both end points to open cells, searches from the
 * goal back to the start and returns a point a few cells along the way. The grid is a snapshot, so
 * obstacles that move or vanish later count only after another Build. Cells are numbered row by
 * row, and -1 stands for no cell.
 */
#include "harness/MonkeyMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ShapeOutline.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace {
constexpr const char* TOP_LEFT = "Camera Limit Top-Left";
constexpr const char* BOTTOM_RIGHT = "Camera Limit Bottom-Right";
// How many cells ahead the next waypoint lies.
constexpr int LOOK_AHEAD = 4;
} // namespace

bool MonkeyMap::Build(const engine::Runtime& runtime, const engine::GameObject& vehicle)
{
    // Emptied before the first early return, so that after a failed Build CellAt gives -1 and
    // NextWaypoint gives no waypoint instead of using an old level's grid.
    _open.clear();
    const engine::GameObject* topLeft = runtime.Find(TOP_LEFT);
    const engine::GameObject* bottomRight = runtime.Find(BOTTOM_RIGHT);
    if (!topLeft || !bottomRight) return false;
    const engine::Vector3 tl = topLeft->GetTransform().GetPosition();
    const engine::Vector3 br = bottomRight->GetTransform().GetPosition();
    // Taking the smaller coordinates makes the origin the low corner whichever way round the
    // markers stand. The margin is added on both sides, hence twice in the spans.
    _origin = {std::min(tl.x, br.x) - MARGIN, std::min(tl.y, br.y) - MARGIN};
    const float spanX = std::abs(br.x - tl.x) + 2.0f * MARGIN, spanY = std::abs(tl.y - br.y) + 2.0f * MARGIN;
    _width = static_cast<int>(std::ceil(spanX / CELL));
    _height = static_cast<int>(std::ceil(spanY / CELL));
    // The product is taken in 64 bits, so that a huge level is refused here rather than
    // overflowing int in the allocation below.
    if (_width <= 0 || _height <= 0 || static_cast<int64_t>(_width) * _height > MAX_CELLS) return false;
    // Climbs to the topmost parent, so that colliders anywhere in the vehicle's hierarchy are left
    // out. Otherwise the vehicle would close the cells it stands on.
    const engine::GameObject* root = &vehicle;
    while (root->GetParent()) root = root->GetParent();
    _open.assign(static_cast<size_t>(_width * _height), true);
    // From the colliders' own outlines: a physics query would bring the physics world up to
    // date in the middle of a frame and so change the game it watches.
    for (const engine::Collider2D* c : runtime.FindObjectsOfType<engine::Collider2D>()) {
        if (c->isTrigger || !c->IsActiveAndEnabled() || c->GetGameObject().GetTransform().IsChildOf(root->GetTransform()))
            continue;
        engine::ShapeOutline outline;
        c->DescribeShape(outline);
        const engine::Transform& t = c->GetGameObject().GetTransform();
        // Starts inside out, so the first point sets both corners. An outline without points
        // leaves low above high, and Close then does nothing.
        engine::Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
        auto extend = [&](engine::Vector2 world, float reach) {
            low = {std::min(low.x, world.x - reach), std::min(low.y, world.y - reach)};
            high = {std::max(high.x, world.x + reach), std::max(high.y, world.y + reach)};
        };
        if (outline.kind == engine::ShapeOutline::Kind::Circle) {
            const engine::Vector3 scale = t.GetLossyScale();
            // The larger axis scale is used, so a stretched circle is never taken too small:
            // radius 0.5 under scale (2, -3) reaches 1.5 in every direction.
            extend(t.TransformPoint(c->offset), outline.radius * std::max(std::abs(scale.x), std::abs(scale.y)));
        } else {
            // The offset is added before the transform, so it turns and scales with the object.
            // Only the upright box around the points is kept: a square of side 2 turned by 45
            // degrees closes a box about 2.83 wide, free corners included.
            for (const engine::Vector2& p : outline.points) extend(t.TransformPoint(p + c->offset), 0.0f);
        }
        Close(low, high);
    }
    return true;
}

std::optional<engine::Vector2> MonkeyMap::NextWaypoint(engine::Vector2 from, engine::Vector2 to) const
{
    const int start = NearestOpen(CellAt(from));
    const int goal = NearestOpen(CellAt(to));
    if (start < 0 || goal < 0) return std::nullopt;
    // Within one cell there is nothing to route, so the exact point is returned rather than a cell
    // centre.
    if (start == goal) return to;
    // Cheapest first from the goal (a diagonal step costs 14, a straight one 10, so the
    // way runs straight where it can), so that it is read off forwards from the start.
    std::vector<int> towardsGoal(_open.size(), -1);
    std::vector<int> cost(_open.size(), std::numeric_limits<int>::max());
    using Entry = std::pair<int, int>; // cost, cell
    // With std::greater the cheapest entry is on top. Equal costs are ordered by cell number, so
    // the same grid and end points give the same way each time.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    towardsGoal[static_cast<size_t>(goal)] = goal;
    cost[static_cast<size_t>(goal)] = 0;
    frontier.push({0, goal});
    while (!frontier.empty()) {
        const auto [reached, cell] = frontier.top();
        frontier.pop();
        // Every step costs more than zero, so a cell's cost is final once it is taken from the
        // queue, and the search can stop at the start.
        if (cell == start) break;
        // The queue cannot lower an entry's cost, so a cell reached more cheaply is pushed again
        // and its older entry is dropped here.
        if (reached > cost[static_cast<size_t>(cell)]) continue;
        const int x = cell % _width, y = cell / _width;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // Without the column test, a step past the right edge would land on the first cell
                // of the next row.
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
                const int next = ny * _width + nx;
                // A diagonal step only past two open sides.
                if (!_open[static_cast<size_t>(next)] || !_open[static_cast<size_t>(y * _width + nx)] ||
                    !_open[static_cast<size_t>(ny * _width + x)])
                    continue;
                const int through = reached + (dx != 0 && dy != 0 ? 14 : 10);
                if (through >= cost[static_cast<size_t>(next)]) continue;
                cost[static_cast<size_t>(next)] = through;
                towardsGoal[static_cast<size_t>(next)] = cell;
                frontier.push({through, next});
            }
    }
    if (towardsGoal[static_cast<size_t>(start)] < 0) return std::nullopt;
    int cell = start;
    // Follows the links from the start: with the goal ten cells away it stops at the fourth cell's
    // centre, with the goal three away it arrives and the exact target is returned.
    for (int step = 0; step < LOOK_AHEAD && cell != goal; ++step) cell = towardsGoal[static_cast<size_t>(cell)];
    return cell == goal ? to : CentreOf(cell);
}

void MonkeyMap::Close(engine::Vector2 low, engine::Vector2 high)
{
    if (low.x > high.x || low.y > high.y) return;
    // Every cell whose centre lies within the clearance of the box.
    const int x0 = std::max(0, static_cast<int>(std::ceil((low.x - CLEARANCE - _origin.x) / CELL - 0.5f)));
    // Cell i has its centre at i + 0.5 cells from the origin, hence the 0.5 taken off. Edges at
    // 2.2 and 4.4 cells give ceil(1.7) = 2 and floor(3.9) = 3, so cells 2 and 3 close. A box
    // wholly off the grid leaves the first index above the last, and the loops do not run.
    const int y0 = std::max(0, static_cast<int>(std::ceil((low.y - CLEARANCE - _origin.y) / CELL - 0.5f)));
    const int x1 = std::min(_width - 1, static_cast<int>(std::floor((high.x + CLEARANCE - _origin.x) / CELL - 0.5f)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::floor((high.y + CLEARANCE - _origin.y) / CELL - 0.5f)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) _open[static_cast<size_t>(y * _width + x)] = false;
}

int MonkeyMap::CellAt(engine::Vector2 point) const
{
    if (_open.empty()) return -1;
    // A point outside the grid counts as the nearest border cell, so the index is valid whenever a
    // grid exists.
    const int x = std::clamp(static_cast<int>(std::floor((point.x - _origin.x) / CELL)), 0, _width - 1);
    const int y = std::clamp(static_cast<int>(std::floor((point.y - _origin.y) / CELL)), 0, _height - 1);
    return y * _width + x;
}

engine::Vector2 MonkeyMap::CentreOf(int cell) const
{
    // Undoes the row by row numbering: at width 10, cell 23 is column 3, row 2, with its centre
    // 3.5 and 2.5 cells from the origin.
    return {_origin.x + (static_cast<float>(cell % _width) + 0.5f) * CELL,
        _origin.y + (static_cast<float>(cell / _width) + 0.5f) * CELL};
}

// Searches square rings outwards, beginning with the cell itself, so a diagonal neighbour counts
// as near as a straight one. Within a ring the lowest row wins, then the lowest column. It gives
// -1 if every cell is closed.
int MonkeyMap::NearestOpen(int cell) const
{
    if (cell < 0) return -1;
    const int x = cell % _width, y = cell / _width;
    for (int r = 0; r < std::max(_width, _height); ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // Keeps only the rim of the square; the cells inside it were tested with smaller
                // r.
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < _width && ny < _height && _open[static_cast<size_t>(ny * _width + nx)])
                    return ny * _width + nx;
            }
    return -1;
}
