/*
 * Describes the circle as an outline with a radius and no points, and compares a stored outline
 * with the current radius.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/scene/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::Reflect(FieldVisitor& v)
{
    Collider2D::Reflect(v);
    v.Field("radius", radius);
}

void CircleCollider2D::DescribeShape(ShapeOutline& outline) const
{
    outline.kind = ShapeOutline::Kind::Circle;
    // The outline may still hold another shape's corners, and HasOutline accepts only an empty
    // list.
    outline.points.clear();
    outline.radius = radius;
}

bool CircleCollider2D::HasOutline(const ShapeOutline& outline) const
{
    return outline.kind == ShapeOutline::Kind::Circle && outline.points.empty() && ShapeOutline::SameBits(outline.radius, radius);
}

} // namespace engine
