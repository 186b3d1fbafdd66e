/*
 * Answers ray, point and circle questions against the Box2D world of the current runtime.
 * Transforms are synced before the world is queried, so the answers match the scene as it stands.
 * Overlap queries collect fixtures by bounding box, filter them by layer, trigger and exact shape,
 * then reduce them to colliders sorted by serial. Raycast uses the same filter inside a callback
 * that keeps the nearest hit.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>

#include "platform/physics/Box2DAccess.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Runtime.h"

namespace engine {

using box2d::BindingOf;
using box2d::ToB2;

namespace {

b2World& SyncedWorld()
{
    // The sync visits every body and collider, so callers with several questions should fetch the
    // world once and reuse it.
    PhysicsSystem& system = Runtime::Current().GetSystem<PhysicsSystem>();
    system.SyncTransforms();
    return system.GetWorld();
}

bool Accepts(b2Fixture* f, uint32_t mask, QueryTriggerInteraction triggers)
{
    if (triggers == QueryTriggerInteraction::Ignore && f->IsSensor()) return false;
    int layer = BindingOf(f).layer;
    // The sign test guards the shift, and a collider whose layer is reset to -1 matches no mask.
    // With mask 0x100 and layer 8 the shifted bit is 1, so it passes.
    return f->GetBody()->IsEnabled() && layer >= 0 && (mask >> layer & 1u);
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The colliders, oldest first and each once, with a shape in the box that passes the test.
template <class Test>
std::vector<Collider2D*> Overlapping(b2World& world, const b2AABB& box, uint32_t mask, QueryTriggerInteraction triggers,
    Test&& test)
{
    std::vector<ColliderBinding*> found;
    box2d::QueryFixtures(world, box, [&](b2Fixture* f) {
        if (Accepts(f, mask, triggers) && test(f)) found.push_back(&BindingOf(f));
    });
    // A collider with several fixtures is found several times. Sorting by serial puts the repeats
    // side by side, which unique needs, and makes the order independent of the tree walk.
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->serial < y->serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider2D*> colliders;
    for (ColliderBinding* b : found) colliders.push_back(b->owner);
    return colliders;
}

template <class Test>
std::vector<Collider2D*> Overlapping(const b2AABB& box, uint32_t mask, QueryTriggerInteraction triggers, Test&& test)
{
    return Overlapping(SyncedWorld(), box, mask, triggers, std::forward<Test>(test));
}

std::vector<Collider2D*> CircleOverlaps(b2World& world, Vector2 center, float radius, uint32_t layerMask,
    QueryTriggerInteraction triggers)
{
    // Written as a negated comparison so that a NaN radius is refused along with negative ones. A
    // radius of 0 is allowed.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound = ToB2(center - Vector2{radius, radius});
    box.upperBound = ToB2(center + Vector2{radius, radius});
    // The centre is already in the circle's own m_p, in world coordinates, so its transform must
    // add nothing.
    b2Transform identity;
    identity.SetIdentity();
    return Overlapping(world, box, layerMask, triggers, [&](b2Fixture* f) {
        return b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    });
}

} // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                                QueryTriggerInteraction triggers)
{
    RaycastHit2D hit;
    Vector2 unit = direction.Normalized();
    distance = std::min(distance, MAX_RAY_DISTANCE);
    // A NaN distance survives the min above and fails this comparison; an infinite one has been
    // cut to MAX_RAY_DISTANCE.
    if (unit == Vector2{} || !(distance > 0.0f) || !Finite(origin)) return hit;

    struct Callback final : b2RayCastCallback {
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override
        {
            if (!Accepts(f, mask, triggers)) return -1.0f; // look past it
            ColliderBinding& b = BindingOf(f);
            // Box2D reports fixtures in no useful order, so the nearest is kept by hand, and at
            // equal fractions the lower serial wins.
            if (!best || fraction < bestFraction || (fraction == bestFraction && b.serial < best->serial)) {
                best = &b;
                bestFraction = fraction;
                bestPoint = point;
                bestNormal = normal;
            }
            // Shortens the ray to this hit, so Box2D can skip whatever lies beyond it.
            return fraction;
        }
        uint32_t mask = 0;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide;
        ColliderBinding* best = nullptr;
        float bestFraction = 1.0f;
        b2Vec2 bestPoint;
        b2Vec2 bestNormal;
    } callback;
    callback.mask = layerMask;
    callback.triggers = triggers;
    SyncedWorld().RayCast(&callback, ToB2(origin), ToB2(origin + unit * distance));
    if (!callback.best) return hit;
    hit.collider = callback.best->owner;
    hit.rigidbody = hit.collider->GetAttachedRigidbody();
    hit.transform = &hit.collider->GetTransform();
    hit.point = box2d::FromB2(callback.bestPoint);
    hit.normal = box2d::FromB2(callback.bestNormal);
    hit.fraction = callback.bestFraction;
    // Uses the clamped distance, the length actually cast: a fraction of 0.25 on a ray of 20 is 5.
    hit.distance = callback.bestFraction * distance;
    return hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask, QueryTriggerInteraction triggers)
{
    if (!Finite(point)) return nullptr;
    b2AABB box;
    // A box without extent is enough to gather the fixtures whose boxes hold the point; TestPoint
    // then decides on the real shape.
    box.lowerBound = ToB2(point);
    box.upperBound = ToB2(point);
    std::vector<Collider2D*> found =
        Overlapping(box, layerMask, triggers, [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
    return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers)
{
    std::vector<Collider2D*> found = OverlapCircleAll(center, radius, layerMask, triggers);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask,
                                                     QueryTriggerInteraction triggers)
{
    return CircleOverlaps(SyncedWorld(), center, radius, layerMask, triggers);
}

std::vector<std::vector<Collider2D*>> Physics2D::OverlapCircleAllAt(std::span<const Vector2> centers, float radius,
    uint32_t layerMask, QueryTriggerInteraction triggers)
{
    b2World& world = SyncedWorld();
    std::vector<std::vector<Collider2D*>> found;
    found.reserve(centers.size());
    // Each centre gets an entry, empty when nothing is found or the input is refused, so result i
    // belongs to centers[i].
    for (Vector2 center : centers) found.push_back(CircleOverlaps(world, center, radius, layerMask, triggers));
    return found;
}

} // namespace engine
