#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

// A simple polygon (convex or not, either winding) in the object's own space; it is split
// into convex pieces Box2D accepts. An outline that crosses itself, has too few or too
// many points or no area is logged as an error and gives no shape.
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void Reflect(FieldVisitor& v) override;
    void DescribeShape(ShapeOutline& outline) const override;
    bool HasOutline(const ShapeOutline& outline) const override;
};

} // namespace engine
