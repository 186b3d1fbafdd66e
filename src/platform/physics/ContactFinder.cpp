/*
 * Gathers the collider pairs that touch after a step into one sorted list of records. Collect
 * first gives the fixtures of the mobile bodies the new pass number and settles which colliders
 * are at rest; the overlap passes depend on those marks. Box2D's touching contacts, overlap
 * queries for mobile bodies and shape casts for continuous ones then append to the same list. A
 * pair can turn up more than once there, by several fixtures or sources, until MergePairs folds
 * its records into one.
 */
#include "platform/physics/ContactFinder.h"

#include <algorithm>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/physics/Box2DAccess.h"
#include "platform/physics/OverlapIndex.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

using box2d::BindingOf;
using box2d::FromB2;

namespace {

// Orders the sides by serial, so that a pair has the same key whichever fixture comes first. With
// serials 7 and 3 the sides are exchanged and the manifold's normal is negated, which keeps it
// pointing from a to b. A null manifold leaves the record without points and its normal at the
// default.
void Append(std::vector<ContactRecord>& out, b2Fixture* fa, b2Fixture* fb, const b2WorldManifold* manifold, int count)
{
    ColliderBinding* ba = &BindingOf(fa);
    ColliderBinding* bb = &BindingOf(fb);
    bool swap = bb->serial < ba->serial;
    if (swap) {
        std::swap(ba, bb);
        std::swap(fa, fb);
    }
    ContactRecord& r = out.emplace_back();
    r.serialA = ba->serial;
    r.serialB = bb->serial;
    r.a = ba->owner;
    r.b = bb->owner;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    r.pointCount = manifold ? std::min(count, b2_maxManifoldPoints) : 0;
    for (int i = 0; i < r.pointCount; ++i) {
        r.points[static_cast<size_t>(i)] = FromB2(manifold->points[i]);
        r.separations[static_cast<size_t>(i)] = manifold->separations[i];
    }
    if (manifold) r.normal = swap ? -FromB2(manifold->normal) : FromB2(manifold->normal);
    r.velocityA = box2d::VelocityBeforeStep(fa->GetBody());
    r.velocityB = box2d::VelocityBeforeStep(fb->GetBody());
}

// The contact test Box2D makes for a pair of fixtures it would never pair itself.
bool Touching(b2Fixture* fa, b2Fixture* fb, b2WorldManifold& world, int& count)
{
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    b2Shape* sa = fa->GetShape();
    b2Shape* sb = fb->GetShape();
    count = 0;
    // A sensor pair needs only a yes or no, so count stays 0 and no points are recorded.
    if (fa->IsSensor() || fb->IsSensor()) return b2TestOverlap(sa, 0, sb, 0, xa, xb);

    bool circleA = sa->GetType() == b2Shape::e_circle;
    bool circleB = sb->GetType() == b2Shape::e_circle;
    b2Manifold m;
    if (circleA && circleB)
        b2CollideCircles(&m, static_cast<b2CircleShape*>(sa), xa, static_cast<b2CircleShape*>(sb), xb);
    else if (circleB)
        b2CollidePolygonAndCircle(&m, static_cast<b2PolygonShape*>(sa), xa, static_cast<b2CircleShape*>(sb), xb);
    else if (circleA)
        b2CollidePolygonAndCircle(&m, static_cast<b2PolygonShape*>(sb), xb, static_cast<b2CircleShape*>(sa), xa);
    else
        b2CollidePolygons(&m, static_cast<b2PolygonShape*>(sa), xa, static_cast<b2PolygonShape*>(sb), xb);
    if (m.pointCount == 0) return false;
    // Box2D's mixed test takes the polygon first, so for a circle against a polygon the manifold
    // was made with the sides exchanged. The transforms and radii must follow that order, and the
    // normal is then turned back to run from fa to fb.
    if (circleA && !circleB) {
        world.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
        world.normal = -world.normal;
    } else {
        world.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    }
    count = m.pointCount;
    return true;
}

} // namespace

void ContactFinder::Collect(b2World& world, OverlapIndex& index, const PhysicsLayers& layers,
                            const std::vector<b2Body*>& mobile, const std::vector<b2Body*>& continuous,
                            b2ContactFilter& filter, std::vector<ContactRecord>& out)
{
    ++_pass;
    bool steady = index.GetChanges() == _indexChangesSeen;
    _indexChangesSeen = index.GetChanges();
    // Every mobile body is followed and marked before the first overlap pass, because a pass also
    // reads the mark and resting flag of the other side.
    for (b2Body* body : mobile) {
        index.Follow(*body);
        Vector2 at = FromB2(body->GetPosition());
        float angle = body->GetAngle();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            ColliderBinding& cb = BindingOf(f);
            cb.mobileMark = _pass;
            // What was found counts only if it dates from the pass just before: in pass 8,
            // foundPass must be 7. A collider that missed a pass queries afresh.
            cb.resting = steady && cb.foundPass + 1 == _pass && cb.foundAt == at && cb.foundAngle == angle;
        }
    }
    out.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Box2D keeps a contact from the moment the enlarged broad-phase boxes overlap, so the
        // list also holds pairs that do not touch.
        if (!c->IsTouching()) continue;
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        Append(out, c->GetFixtureA(), c->GetFixtureB(), &manifold, c->GetManifold()->pointCount);
    }
    for (b2Body* body : mobile) OverlapPass(index, layers, *body, filter, out);
    for (b2Body* body : continuous) SweepPass(world, *body, filter, out);
    MergePairs(out);
}

void ContactFinder::OverlapPass(const OverlapIndex& index, const PhysicsLayers& layers, b2Body& body,
                                b2ContactFilter& filter, std::vector<ContactRecord>& out)
{
    for (b2Fixture* own = body.GetFixtureList(); own; own = own->GetNext()) {
        ColliderBinding& ownBinding = BindingOf(own);
        if (ownBinding.resting) {
            // All fixtures of a collider share one binding. The first one reached hands on the
            // whole list and sets foundPass, so the rest add no duplicates.
            if (ownBinding.foundPass != _pass) HandOn(ownBinding, out);
            continue;
        }
        // Only the collider's first fixture empties the list and notes the pose; later ones add to
        // it.
        if (ownBinding.foundPass != _pass) {
            ownBinding.found.clear();
            ownBinding.foundPass = _pass;
            ownBinding.foundAt = FromB2(body.GetPosition());
            ownBinding.foundAngle = body.GetAngle();
        }
        index.Query(OverlapIndex::BoxOf(*own), layers.CollisionMask(ownBinding.layer), [&](b2Fixture* other) {
            b2Body* otherBody = other->GetBody();
            if (otherBody == &body || otherBody->GetType() == b2_dynamicBody || !otherBody->IsEnabled()) return;
            // Between two moving bodies, the pass of the older collider makes the test; one
            // at rest makes none.
            const ColliderBinding& otherBinding = BindingOf(other);
            // With serials 3 and 5 both moving, the pass of 5 skips the pair and the pass of 3
            // tests it. If 3 rests, 5 has to test it.
            if (otherBinding.serial < ownBinding.serial && otherBinding.mobileMark == _pass && !otherBinding.resting)
                return;
            if (!filter.ShouldCollide(own, other)) return;
            b2WorldManifold manifold;
            int count = 0;
            if (!Touching(own, other, manifold, count)) return;
            Append(out, own, other, &manifold, count);
            // Kept per fixture pair, before merging, so that a later hand-on feeds MergePairs the
            // same pieces.
            ownBinding.found.push_back({out.back(), own, other});
        });
    }
}

void ContactFinder::HandOn(ColliderBinding& binding, std::vector<ContactRecord>& out) const
{
    // Keeps the collider eligible to rest in the next pass too.
    binding.foundPass = _pass;
    // A dropped pair is not lost: if it still touches, the moving side's query finds it and stores
    // it in that side's own list, which serves once both rest.
    std::erase_if(binding.found, [&](const ColliderBinding::Found& f) {
        const ColliderBinding& other = BindingOf(f.other);
        return other.mobileMark == _pass && !other.resting;
    });
    for (const ColliderBinding::Found& f : binding.found) {
        ContactRecord& r = out.emplace_back(f.record);
        // Points and normal still hold, but the velocities are read anew. Append may have
        // exchanged the sides, so the serial tells which fixture belongs to a.
        bool ownIsA = binding.serial == r.serialA;
        r.velocityA = box2d::VelocityBeforeStep((ownIsA ? f.own : f.other)->GetBody());
        r.velocityB = box2d::VelocityBeforeStep((ownIsA ? f.other : f.own)->GetBody());
    }
}

void ContactFinder::SweepPass(b2World& world, b2Body& body, b2ContactFilter& filter, std::vector<ContactRecord>& out)
{
    const BodyBinding* binding = box2d::BindingOf(&body);
    if (!binding) return;
    const b2Transform& after = body.GetTransform();
    b2Transform before(box2d::ToB2(binding->preStepPose.position), b2Rot(binding->preStepPose.angle));
    b2Vec2 travel = after.p - before.p;
    // A body that only turned is not swept.
    if (travel.LengthSquared() == 0.0f) return;
    bool dynamic = body.GetType() == b2_dynamicBody;
    for (b2Fixture* own = body.GetFixtureList(); own; own = own->GetNext()) {
        b2AABB from;
        b2AABB to;
        own->GetShape()->ComputeAABB(&from, before, 0);
        own->GetShape()->ComputeAABB(&to, after, 0);
        b2AABB swept;
        // One box around both poses picks the candidates, and the cast decides. A circle of radius
        // 0.5 going from x = 0 to 10 queries from -0.5 to 10.5.
        swept.Combine(from, to);
        box2d::QueryFixtures(world, swept, [&](b2Fixture* other) {
            b2Body* otherBody = other->GetBody();
            if (otherBody == &body) return;
            // Box2D sweeps solid pairs of a dynamic body, and pairs with a dynamic body.
            bool sensor = own->IsSensor() || other->IsSensor();
            // A dynamic sweeper therefore goes on only if either fixture is a sensor, another
            // sweeper only if the other body is not dynamic.
            if (dynamic ? !sensor : otherBody->GetType() == b2_dynamicBody) return;
            if (!filter.ShouldCollide(own, other)) return;
            b2ShapeCastInput input;
            input.proxyA.Set(other->GetShape(), 0);
            input.proxyB.Set(own->GetShape(), 0);
            input.transformA = otherBody->GetTransform();
            // The cast is a straight move with the final angle held throughout, against the other
            // body where it stands after the step.
            input.transformB = b2Transform(before.p, after.q);
            input.translationB = travel;
            b2ShapeCastOutput output;
            if (b2ShapeCast(&output, &input)) Append(out, own, other, nullptr, 0);
        });
    }
}

void ContactFinder::MergePairs(std::vector<ContactRecord>& records)
{
    // By pair, and within a pair in the order found (a stable sort, by index, which needs
    // no buffer of its own).
    _order.clear();
    for (uint32_t i = 0; i < records.size(); ++i) _order.push_back({records[i].serialA, records[i].serialB, i});
    std::sort(_order.begin(), _order.end(), [](const SortKey& x, const SortKey& y) {
        if (x.serialA != y.serialA) return x.serialA < y.serialA;
        return x.serialB != y.serialB ? x.serialB < y.serialB : x.index < y.index;
    });
    _merged.clear();
    for (const SortKey& key : _order) {
        const ContactRecord& from = records[key.index];
        // Sorting put records of one pair side by side, so comparing with the last merged one is
        // enough. The first found also supplies the trigger flag and velocities.
        if (_merged.empty() || !_merged.back().SamePair(from)) {
            _merged.push_back(from);
            continue;
        }
        ContactRecord& into = _merged.back();
        // A record without points, such as a sweep hit, gives way to the next one's normal; once
        // there are points, the normal stays.
        if (into.pointCount == 0) into.normal = from.normal;
        // Points beyond MAX_CONTACTS are dropped: records with 2, 2 and 1 points fill the four
        // places, and the fifth point is left out.
        for (int p = 0; p < from.pointCount && into.pointCount < Collision2D::MAX_CONTACTS; ++p) {
            into.points[static_cast<size_t>(into.pointCount)] = from.points[static_cast<size_t>(p)];
            into.separations[static_cast<size_t>(into.pointCount)] = from.separations[static_cast<size_t>(p)];
            ++into.pointCount;
        }
    }
    // The caller gets the merged list, and its old buffer stays here for the next step.
    records.swap(_merged);
}

} // namespace engine
