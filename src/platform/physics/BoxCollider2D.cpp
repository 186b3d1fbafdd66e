/*
 * Turns the box's size into a four-corner polygon outline centred on the origin, and checks a
 * stored outline against the current size without building a new one.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Reflect(FieldVisitor& v)
{
    Collider2D::Reflect(v);
    v.Field("size", size);
}

void BoxCollider2D::DescribeShape(ShapeOutline& outline) const
{
    Vector2 h = size * 0.5f;
    outline.kind = ShapeOutline::Kind::Polygon;
    // Counter-clockwise from the lower left for a positive size: (2, 1) gives (-1, -0.5), (1,
    // -0.5), (1, 0.5), (-1, 0.5). HasOutline relies on this order.
    outline.points.assign({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    outline.radius = 0.0f;
}

bool BoxCollider2D::HasOutline(const ShapeOutline& outline) const
{
    // The other two corners are made of the same numbers.
    Vector2 h = size * 0.5f;
    return outline.kind == ShapeOutline::Kind::Polygon && outline.points.size() == 4 &&
        ShapeOutline::SameBits(outline.points[0], {-h.x, -h.y}) && ShapeOutline::SameBits(outline.points[2], h) &&
        ShapeOutline::SameBits(outline.radius, 0.0f);
}

} // namespace engine
