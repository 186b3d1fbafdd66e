#pragma once
#include <algorithm>

#include "platform/scene/Vector2.h"

namespace engine {

// An axis-aligned rectangle in screen pixels, origin at the bottom left, y up.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const ScreenRect&) const = default;
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    // Edges count as inside, so a point on a shared border hits both neighbours' tests
    // and the topmost one wins.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    static ScreenRect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b)
    {
        Vector2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vector2 max{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
        return FromMinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
    }
};

} // namespace engine
