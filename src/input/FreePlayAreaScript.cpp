#include "input/FreePlayAreaScript.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

ENGINE_REGISTER_COMPONENT(FreePlayAreaScript);

using engine::ScreenRect;
using engine::Vector2;

namespace {
// Pushing out of one control can push into another; a few rounds settle any layout of
// separate corners.
constexpr int PUSH_ROUNDS = 6;

ScreenRect Moved(const ScreenRect& r, Vector2 by) { return {r.x + by.x, r.y + by.y, r.width, r.height}; }

bool Within(Vector2 shift, const FreePlayAreaScript::ShiftRange& range)
{
    constexpr float SLACK = 1e-3f;
    return shift.x >= range.min.x - SLACK && shift.x <= range.max.x + SLACK && shift.y >= range.min.y - SLACK &&
        shift.y <= range.max.y + SLACK;
}

// The shortest of the four ways out of the control's rectangle that the range allows, from
// a box already shifted by `shift`; (0, 0) when none is allowed.
Vector2 OutOf(const ScreenRect& box, const ScreenRect& control, Vector2 shift, const FreePlayAreaScript::ShiftRange& range)
{
    const Vector2 ways[] = {{control.x - (box.x + box.width), 0.0f},
                            {control.x + control.width - box.x, 0.0f},
                            {0.0f, control.y - (box.y + box.height)},
                            {0.0f, control.y + control.height - box.y}};
    Vector2 best;
    float bestLength = -1.0f;
    for (Vector2 way : ways) {
        const float length = std::abs(way.x) + std::abs(way.y);
        if (!Within(shift + way, range) || (bestLength >= 0.0f && length >= bestLength)) continue;
        best = way;
        bestLength = length;
    }
    return best;
}

// Into the safe area along each axis, as far as the range allows; a box larger than the
// area is centred on it.
Vector2 Into(const ScreenRect& box, const ScreenRect& safe, Vector2 shift, const FreePlayAreaScript::ShiftRange& range)
{
    auto axis = [](float low, float size, float areaLow, float areaSize) {
        if (size >= areaSize) return areaLow + (areaSize - size) * 0.5f - low;
        if (low < areaLow) return areaLow - low;
        if (low + size > areaLow + areaSize) return areaLow + areaSize - (low + size);
        return 0.0f;
    };
    const Vector2 step{axis(box.x, box.width, safe.x, safe.width), axis(box.y, box.height, safe.y, safe.height)};
    return Vector2{std::clamp(shift.x + step.x, range.min.x, range.max.x),
                   std::clamp(shift.y + step.y, range.min.y, range.max.y)} - shift;
}
} // namespace

void FreePlayAreaScript::Reflect(engine::FieldVisitor& v) { v.Field("controls", controls); }

void FreePlayAreaScript::Awake()
{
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
            if (min.x - safe.x < boxSize.x) min.x = std::min(min.x, safe.x);
            if (min.y - safe.y < boxSize.y) min.y = std::min(min.y, safe.y);
            if (safe.x + safe.width - max.x < boxSize.x) max.x = std::max(max.x, safe.x + safe.width);
            if (safe.y + safe.height - max.y < boxSize.y) max.y = std::max(max.y, safe.y + safe.height);
            rects.push_back(ScreenRect::FromMinMax(min, max));
        }
    return rects;
}

ScreenRect FreePlayAreaScript::SafeArea() const
{
    return GetRuntime().GetSystem<engine::InputSystem>().GetScreen().SafeArea();
}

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
    Vector2 shift;
    for (int round = 0; round < PUSH_ROUNDS; ++round) {
        Vector2 step = Into(Moved(box, shift), safe, shift, range);
        for (const ScreenRect& control : covered) {
            const ScreenRect moved = Moved(box, shift + step);
            if (!ScreenRect::Intersection(moved, control).IsEmpty())
                step = step + OutOf(moved, control, shift + step, range);
        }
        if (step.x == 0.0f && step.y == 0.0f) break;
        shift = shift + step;
    }
    return shift;
}
