#pragma once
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
};

} // namespace engine
