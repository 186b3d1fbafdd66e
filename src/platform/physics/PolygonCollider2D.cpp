/*
 * Hands the collider code a polygon outline in local space, copying the points unchecked.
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
    // Outline comparison and hash include the radius, so a leftover circle radius would mark an
    // unchanged polygon as changed.
    outline.radius = 0.0f;
}

} // namespace engine
