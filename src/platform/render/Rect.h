#pragma once
#include <algorithm>

#include "platform/scene/Vector2.h"

namespace engine {

// An axis-aligned rectangle in world units; edges count as inside.
struct Rect {
    Vector2 min;
    Vector2 max;

    constexpr Vector2 GetCenter() const { return (min + max) * 0.5f; }
    constexpr Vector2 GetSize() const { return max - min; }
    constexpr bool Overlaps(const Rect& o) const
    {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
    constexpr bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Grows the rectangle to take in the point.
    void Encapsulate(Vector2 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    static constexpr Rect FromCenter(Vector2 center, Vector2 halfSize)
    {
        return {center - halfSize, center + halfSize};
    }
};

} // namespace engine
