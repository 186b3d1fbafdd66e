/*
 * Builds the fixtures of one collider from its binding. Offset, scale, rotation and position are
 * baked into the Box2D shapes, so a change to any of them needs new fixtures. Shapes too small or
 * not finite are left out, so the fixture list can end up empty.
 */
#include "platform/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/ConvexDecomposition.h"

namespace engine {

namespace {

b2Vec2 Place(const ColliderPlacement& p, Vector2 local)
{
    // Scale comes first, then rotation, then position: local (1, 0) with scale (2, 1), 180 degrees
    // and position (0, 3) lands on (-2, 3).
    Vector2 v = Vector2{local.x * p.scale.x, local.y * p.scale.y}.Rotated(p.rotation) + p.position;
    return {v.x, v.y};
}

float Area(const b2Vec2* v, int n)
{
    float twice = 0.0f;
    // Sums the cross products around the outline; the sign depends on the winding, which a
    // mirroring scale reverses, hence the absolute value below.
    for (int i = 0; i < n; ++i) twice += v[i].x * v[(i + 1) % n].y - v[(i + 1) % n].x * v[i].y;
    return std::fabs(twice) * 0.5f;
}

} // namespace

void ColliderShapes::CreateFixtures(b2Body& body, ColliderBinding& shape)
{
    std::vector<b2Fixture*>& out = shape.fixtures;
    const ColliderMaterial& m = shape.material;
    b2FixtureDef def;
    def.density = 0.0f; // mass is set from the rigidbody, see PhysicsSystem::ApplyMass
    def.friction = std::max(0.0f, m.friction);
    def.restitution = m.bounciness >= 0.0f ? std::min(m.bounciness, 1.0f) : 0.0f;
    def.isSensor = m.isTrigger;
    // Contacts and queries get from a fixture to its collider through this pointer, so the binding
    // must not move in memory while its fixtures exist.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&shape);

    const ColliderPlacement& p = shape.placement;
    if (shape.outline.kind == ShapeOutline::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p = Place(p, m.offset);
        circle.m_radius = shape.outline.radius * std::max(std::fabs(p.scale.x), std::fabs(p.scale.y));
        // Written as a negated comparison so that a NaN radius is rejected too.
        if (!(circle.m_radius >= MIN_RADIUS) || !std::isfinite(circle.m_radius) || !circle.m_p.IsValid()) return;
        def.shape = &circle;
        out.push_back(body.CreateFixture(&def));
        return;
    }
    for (const auto& piece : shape.pieces) {
        b2Vec2 vertices[ConvexDecomposition::MAX_PIECE_VERTICES];
        int n = static_cast<int>(std::min(piece.size(), ConvexDecomposition::MAX_PIECE_VERTICES));
        for (int i = 0; i < n; ++i) vertices[i] = Place(p, piece[static_cast<size_t>(i)] + m.offset);
        float area = Area(vertices, n);
        if (!(area >= MIN_PIECE_AREA) || !std::isfinite(area)) continue;
        b2PolygonShape polygon;
        polygon.Set(vertices, n);
        def.shape = &polygon;
        out.push_back(body.CreateFixture(&def));
    }
}

} // namespace engine
