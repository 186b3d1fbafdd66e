/*
 * Hands the polygon's points to a field visitor and to a shape outline, and tells whether an
 * outline made earlier still matches them.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Reflect(FieldVisitor& v)
{
    Collider2D::Reflect(v);
    v.Field("points", points);
}

void PolygonCollider2D::DescribeShape(ShapeOutline& outline) const
{
    outline.kind = ShapeOutline::Kind::Polygon;
    outline.points = points;
    outline.radius = 0.0f;
}

// Must agree with DescribeShape on what it writes; the sizes are compared first, so the loop can
// index both lists.
bool PolygonCollider2D::HasOutline(const ShapeOutline& outline) const
{
    if (outline.kind != ShapeOutline::Kind::Polygon || outline.points.size() != points.size() ||
        !ShapeOutline::SameBits(outline.radius, 0.0f))
        return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (!ShapeOutline::SameBits(outline.points[i], points[i])) return false;
    return true;
}

} // namespace engine
