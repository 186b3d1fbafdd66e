#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/scene/Vector2.h"

namespace engine {

// The shape of a collider in its own space, before offset and scale: what a rebuild of
// its Box2D shapes starts from, and what tells that one is due.
struct ShapeOutline {
    enum class Kind { Polygon, Circle };

    Kind kind = Kind::Polygon;
    // Polygon outline, either winding, convex or not.
    std::vector<Vector2> points;
    float radius = 0.0f;

    bool operator==(const ShapeOutline&) const = default;
    // The same bits, as Hash sees them (so -0 and 0 differ, and a NaN is itself).
    static bool SameBits(float a, float b)
    {
        uint32_t x, y;
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        return x == y;
    }
    static bool SameBits(Vector2 a, Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
    // Tells outlines apart without keeping a copy at hand.
    uint64_t Hash() const
    {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](float f) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        };
        mix(kind == Kind::Circle ? 1.0f : 0.0f);
        mix(radius);
        for (const Vector2& p : points) {
            mix(p.x);
            mix(p.y);
        }
        return h;
    }
};

} // namespace engine
