/*
 * Works out which parts of the screen the HUD covers and how far a box must shift to be clear of
 * them. Start wraps the control roots once; each query then asks the wrappers for their current
 * rectangles, so no layout is cached here. ShiftToClear first brings the box onto the safe area
 * with Into, then has Sweep try four directions from there and keeps the shortest way. Until Start
 * has run, no control covers anything.
 */
#include "input/FreePlayAreaScript.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

ENGINE_REGISTER_COMPONENT(FreePlayAreaScript);

using engine::ScreenRect;
using engine::Vector2;

namespace {
// A strip between a control and the screen's edge narrower than this many boxes is no
// place to keep the vehicle in.
constexpr float STRIP = 2.0f;

ScreenRect Moved(const ScreenRect& r, Vector2 by) { return {r.x + by.x, r.y + by.y, r.width, r.height}; }

bool Within(Vector2 shift, const FreePlayAreaScript::ShiftRange& range)
{
    // Tolerates rounding, so a shift that lands exactly on a limit isn't rejected.
    constexpr float SLACK = 1e-3f;
    return shift.x >= range.min.x - SLACK && shift.x <= range.max.x + SLACK && shift.y >= range.min.y - SLACK &&
        shift.y <= range.max.y + SLACK;
}

bool Inside(const ScreenRect& box, const ScreenRect& safe)
{
    constexpr float SLACK = 1e-3f;
    return box.x >= safe.x - SLACK && box.y >= safe.y - SLACK && box.x + box.width <= safe.x + safe.width + SLACK &&
        box.y + box.height <= safe.y + safe.height + SLACK;
}

// The shift from `start` along one direction (dx, dy of -1, 0 or 1) that first clears
// every rectangle: each one met is jumped past. Empty when the way leaves the safe area or
// the range first.
std::optional<Vector2> Sweep(const ScreenRect& box, const std::vector<ScreenRect>& covered, const ScreenRect& safe,
                             Vector2 start, Vector2 direction, const FreePlayAreaScript::ShiftRange& range)
{
    Vector2 shift = start;
    // One pass for each rectangle that may need a jump, plus one to confirm the final place. The
    // bound also ends the loop if rounding leaves the box touching the same rectangle.
    for (size_t jumps = 0; jumps <= covered.size(); ++jumps) {
        const ScreenRect moved = Moved(box, shift);
        if (!Inside(moved, safe) || !Within(shift, range)) return std::nullopt;
        const auto hit = std::find_if(covered.begin(), covered.end(), [&](const ScreenRect& r) {
            return !ScreenRect::Intersection(moved, r).IsEmpty();
        });
        if (hit == covered.end()) return shift;
        // Lines the box's trailing edge up with the far edge of the rectangle. Going right, a box
        // at x 100 meeting a rectangle from 120 to 170 shifts by 120 + 50 - 100 = 70 and starts at
        // 170.
        if (direction.x > 0.0f) shift.x += hit->x + hit->width - moved.x;
        else if (direction.x < 0.0f) shift.x += hit->x - (moved.x + moved.width);
        else if (direction.y > 0.0f) shift.y += hit->y + hit->height - moved.y;
        else shift.y += hit->y - (moved.y + moved.height);
    }
    return std::nullopt;
}

// Into the safe area along each axis, as far as the range allows; a box larger than the
// area is centred on it.
Vector2 Into(const ScreenRect& box, const ScreenRect& safe, Vector2 shift, const FreePlayAreaScript::ShiftRange& range)
{
    auto axis = [](float low, float size, float areaLow, float areaSize) {
        // A box of 120 at 5 in an area from 0 to 100 moves by -10 - 5 = -15 and sticks out by 10
        // on both sides.
        if (size >= areaSize) return areaLow + (areaSize - size) * 0.5f - low;
        if (low < areaLow) return areaLow - low;
        if (low + size > areaLow + areaSize) return areaLow + areaSize - (low + size);
        return 0.0f;
    };
    const Vector2 step{axis(box.x, box.width, safe.x, safe.width), axis(box.y, box.height, safe.y, safe.height)};
    // The range limits the total shift, so the clamp comes before the starting shift is taken off
    // again. Each minimum must not exceed its maximum, as std::clamp requires.
    return Vector2{std::clamp(shift.x + step.x, range.min.x, range.max.x),
                   std::clamp(shift.y + step.y, range.min.y, range.max.y)} - shift;
}
} // namespace

void FreePlayAreaScript::Reflect(engine::FieldVisitor& v) { v.Field("controls", controls); }

void FreePlayAreaScript::Start()
{
    // Empty references are skipped, and roots added to the list after this have no effect.
    for (const auto& root : controls)
        if (root) _controls.emplace_back(*root);
}

std::vector<ScreenRect> FreePlayAreaScript::CoveredRects(Vector2 boxSize) const
{
    const ScreenRect safe = SafeArea();
    std::vector<ScreenRect> rects;
    for (const HudControlRects& control : _controls)
        for (const ScreenRect& r : control.Visible()) {
            Vector2 min = r.Min(), max = r.Max();
            // With a box 40 wide the limit is 80: a control starting 60 from the safe area's left
            // edge is stretched to that edge, one starting at 100 is not. The min keeps a control
            // that already reaches past the edge at its own size.
            if (min.x - safe.x < STRIP * boxSize.x) min.x = std::min(min.x, safe.x);
            if (min.y - safe.y < STRIP * boxSize.y) min.y = std::min(min.y, safe.y);
            if (safe.x + safe.width - max.x < STRIP * boxSize.x) max.x = std::max(max.x, safe.x + safe.width);
            if (safe.y + safe.height - max.y < STRIP * boxSize.y) max.y = std::max(max.y, safe.y + safe.height);
            rects.push_back(ScreenRect::FromMinMax(min, max));
        }
    return rects;
}

ScreenRect FreePlayAreaScript::SafeArea() const
{
    return GetRuntime().GetSystem<engine::InputSystem>().GetScreen().SafeArea();
}

// Tests only the point; the box size just decides which gaps at the edges count as covered. A
// point exactly on a control's border is free.
bool FreePlayAreaScript::IsFree(Vector2 screenPoint, Vector2 boxSize) const
{
    if (!SafeArea().Contains(screenPoint)) return false;
    const std::vector<ScreenRect> covered = CoveredRects(boxSize);
    return std::none_of(covered.begin(), covered.end(), [&](const ScreenRect& r) {
        return screenPoint.x > r.x && screenPoint.x < r.x + r.width && screenPoint.y > r.y &&
            screenPoint.y < r.y + r.height;
    });
}

Vector2 FreePlayAreaScript::ShiftToClear(ScreenRect box, const ShiftRange& range) const
{
    const ScreenRect safe = SafeArea();
    const std::vector<ScreenRect> covered = CoveredRects(box.Size());
    const Vector2 onScreen = Into(box, safe, {}, range);
    std::optional<Vector2> best;
    for (Vector2 direction : {Vector2{1.0f, 0.0f}, Vector2{-1.0f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{0.0f, -1.0f}}) {
        const std::optional<Vector2> way = Sweep(box, covered, safe, onScreen, direction, range);
        // Ways are compared by their length from the on-screen position, not from the original
        // one. On a tie the earlier direction stays, so a box that is already clear keeps the
        // zero-length first result.
        if (way && (!best || (*way - onScreen).Magnitude() < (*best - onScreen).Magnitude())) best = way;
    }
    return best.value_or(onScreen);
}
