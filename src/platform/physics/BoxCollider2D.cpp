/*
 * Gives the box as four corners at plus and minus half the size, so a 2 by 1 box spans -1 to 1 and
 * -0.5 to 0.5.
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
    outline.points.assign({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    outline.radius = 0.0f;
}

} // namespace engine
