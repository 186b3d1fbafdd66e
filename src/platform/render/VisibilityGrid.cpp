/*
 * Turns a box into a range of grid cells and keeps each renderer's pointer in the lists for that
 * range, or in one list for large boxes. Place records the range in the renderer itself, and
 * Unfile relies on that record to find the same lists again.
 */
#include "platform/render/VisibilityGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {
void Erase(std::vector<SpriteRenderer*>& list, SpriteRenderer* r)
{
    auto it = std::find(list.begin(), list.end(), r);
    if (it == list.end()) return;
    *it = list.back();
    // The last entry fills the gap, so removal shifts nothing but the list's order is not kept.
    list.pop_back();
}
} // namespace

bool VisibilityGrid::CellsOf(const Rect& box, Placement& p)
{
    // Beyond this the cell numbers would not fit; such boxes are large anyway.
    constexpr float LIMIT = 1e6f;
    // Floor, not truncation, keeps negative positions apart: a box from (-1, 0) to (9, 7) covers x
    // cells -1 to 1 and y cell 0.
    float x0 = std::floor(box.min.x / CELL_SIZE), y0 = std::floor(box.min.y / CELL_SIZE);
    float x1 = std::floor(box.max.x / CELL_SIZE), y1 = std::floor(box.max.y / CELL_SIZE);
    for (float v : {x0, y0, x1, y1})
        if (!std::isfinite(v)) return false;
    if (std::fabs(x0) > LIMIT || std::fabs(y0) > LIMIT || std::fabs(x1) > LIMIT || std::fabs(y1) > LIMIT ||
        (x1 - x0 + 1.0f) * (y1 - y0 + 1.0f) > MAX_CELLS) {
        p.large = true;
        return true;
    }
    p = {int(x0), int(y0), int(x1), int(y1), false, false};
    return true;
}

void VisibilityGrid::Place(SpriteRenderer& r, const Rect& bounds)
{
    Placement now;
    if (!CellsOf(bounds, now)) now.large = true;
    Placement& was = r._gridPlacement;
    // Movement within the same cells ends here without touching the lists; for large boxes the
    // cell numbers don't matter.
    if (was.filed && was.large == now.large &&
        (now.large || (was.x0 == now.x0 && was.y0 == now.y0 && was.x1 == now.x1 && was.y1 == now.y1)))
        return;
    // Must come before the record is overwritten, since it names the lists to clear.
    if (was.filed) Unfile(r, was);
    now.filed = true;
    if (now.large) _large.push_back(&r);
    else
        for (int y = now.y0; y <= now.y1; ++y)
            for (int x = now.x0; x <= now.x1; ++x) _cells[Key(x, y)].push_back(&r);
    was = now;
}

void VisibilityGrid::Remove(SpriteRenderer& r)
{
    if (r._gridPlacement.filed) Unfile(r, r._gridPlacement);
    r._gridPlacement = {};
}

void VisibilityGrid::Unfile(SpriteRenderer& r, const Placement& p)
{
    if (p.large) {
        Erase(_large, &r);
        return;
    }
    for (int y = p.y0; y <= p.y1; ++y)
        for (int x = p.x0; x <= p.x1; ++x) {
            auto it = _cells.find(Key(x, y));
            if (it == _cells.end()) continue;
            // Emptied cells stay: sprites that move come back to them.
            Erase(it->second, &r);
        }
}

} // namespace engine
