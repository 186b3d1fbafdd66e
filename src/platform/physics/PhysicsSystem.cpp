/*
 * Keeps one Box2D world in step with the scene's Rigidbody2D and Collider2D components. Components
 * only put themselves on lists; SyncTransforms later creates bodies and shapes and finds changes
 * by comparing version counters and stored copies in the bindings. FixedStep then hands over
 * velocities, forces and move requests, steps the world, writes the results back to the transforms
 * and gives the contacts found to the tracker. The order within a sync matters: bodies first,
 * since colliders attach to them, then colliders, then masses, which need the finished shapes.
 * Fixtures leave the overlap index before Box2D frees them, and tracker holds bracket the changes.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_world.h>

#include "platform/app/Log.h"
#include "platform/physics/Box2DAccess.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Mathf.h"
#include "platform/time/Time.h"

namespace engine {

using box2d::FromB2;
using box2d::ToB2;

namespace {

b2BodyType ToB2Type(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// NaN and values below the range become the lower bound.
float Bounded(float v, float lo, float hi) { return v >= lo ? std::min(v, hi) : lo; }

// Null when the transform holds no usable pose.
std::optional<BodyPose> PoseOf(const Transform& t)
{
    // Box2D wants radians while transforms hold degrees; the conversion is made here for poses
    // read from a transform.
    BodyPose pose{t.GetPosition().XY(), t.GetRotation() * Mathf::Deg2Rad};
    if (!Finite(pose.position) || !std::isfinite(pose.angle)) return std::nullopt;
    return pose;
}

// Component::GetTransform is out of line; this is asked for every body and collider in
// every step.
Transform& TransformOf(const Component& c) { return c.GetGameObject().GetTransform(); }

std::string Describe(const Component& c)
{
    return ComponentRegistry::Instance().NameOf(c) + " on '" + c.GetGameObject().name + "'";
}

} // namespace

// Box2D asks it before pairing two fixtures; the overlap pass and sweeps ask it too.
class PhysicsSystem::LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const PhysicsLayers& table) : layers(table) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        return layers.Collide(box2d::BindingOf(a).layer, box2d::BindingOf(b).layer);
    }
    // Refers to the system's own table, which SetLayers overwrites in place, so the filter sees a
    // new table without being replaced.
    const PhysicsLayers& layers;
};

PhysicsSystem::PhysicsSystem(Runtime&) : _layers(PhysicsLayers::Load())
{
    _filter = std::make_unique<LayerFilter>(_layers);
    _world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    _world->SetContactFilter(_filter.get());
    _world->SetAllowSleeping(true);
    _world->SetContinuousPhysics(true);
    // A default body is static and sits unrotated at the origin, so its local coordinates are
    // world coordinates. PlacementOf relies on this for scenery.
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
}

PhysicsSystem::~PhysicsSystem()
{
    // Components normally leave first; any still listed must not keep pointers into the world.
    for (Collider2D* c : _colliders) c->_binding = ColliderBinding{};
    for (Rigidbody2D* rb : _bodies) rb->_binding = BodyBinding{};
}

// No valid layer equals -1, and LayerOf returns 0 to 31, so the next sync sees a changed layer on
// colliders already built and sends them through Refilter, which makes Box2D ask the new table
// about their existing contacts.
void PhysicsSystem::SetLayers(const PhysicsLayers& layers)
{
    _layers = layers;
    for (Collider2D* c : _colliders) c->_binding.layer = -1;
}

// ---------------------------------------------------------------- registration

template <class T>
void PhysicsSystem::Unlist(std::vector<T*>& list, size_t& index)
{
    // Removes in constant time by moving the last entry into the gap, so list order is not kept.
    // Taking index 1 out of four entries puts the fourth at 1 and stores 1 in its binding. The
    // index passed in belongs to the departing entry, so it is reset last: it is still needed
    // above, and the departing entry may itself be the last one.
    T* last = list.back();
    list[index] = last;
    last->_binding.index = index;
    list.pop_back();
    index = static_cast<size_t>(-1);
}

// Listing creates no Box2D body; SyncBody does that at the next sync. A second call for a listed
// body changes nothing.
void PhysicsSystem::AddBody(Rigidbody2D& rb)
{
    BodyBinding& b = rb._binding;
    if (b.system) return;
    b.system = this;
    b.owner = &rb;
    b.index = _bodies.size();
    _bodies.push_back(&rb);
    // Colliders below it may now belong to it.
    for (Collider2D* c : rb.GetGameObject().GetComponentsInChildren<Collider2D>()) c->_binding.attachDirty = true;
}

void PhysicsSystem::RemoveBody(Rigidbody2D& rb)
{
    BodyBinding& b = rb._binding;
    if (!b.system) return;
    _tracker.Hold();
    // The colliders stay registered but lose their carrier. With a null body and no built shapes,
    // the next sync searches for another rigidbody or falls back to the ground. Their index
    // entries must go first, because DestroyBody below frees the fixtures they point to.
    for (Collider2D* c : b.colliders) {
        ColliderBinding& cb = c->_binding;
        _index.Remove(cb);
        cb.fixtures.clear(); // they go with the body
        cb.body = nullptr;
        cb.rigidbody = nullptr;
        cb.built = false;
        cb.attachDirty = true;
        _tracker.EndContactsOf(cb.serial);
    }
    b.colliders.clear();
    // A body left on this list would reach ApplyMass after its Box2D body is gone.
    if (b.massDirty) std::erase(_massDirty, &rb);
    b.massDirty = false;
    if (b.body) _world->DestroyBody(b.body);
    b.body = nullptr;
    Unlist(_bodies, b.index);
    b.system = nullptr;
    _tracker.Release();
}

void PhysicsSystem::AddCollider(Collider2D& c)
{
    ColliderBinding& cb = c._binding;
    if (cb.system) return;
    cb.system = this;
    cb.owner = &c;
    // A collider keeps its serial when it is disabled and enabled again; zero means none was given
    // yet, and numbering starts at 1.
    if (cb.serial == 0) cb.serial = _nextSerial++;
    cb.index = _colliders.size();
    _colliders.push_back(&c);
    cb.attachDirty = true;
    cb.built = false;
}

void PhysicsSystem::RemoveCollider(Collider2D& c)
{
    ColliderBinding& cb = c._binding;
    if (!cb.system) return;
    _tracker.Hold();
    // Shapes go while the binding still names its body and rigidbody, since DropShapes uses both
    // to pick the way of removal and to mark the mass for recalculation.
    DropShapes(c);
    Unlist(_colliders, cb.index);
    cb.system = nullptr;
    _tracker.EndContactsOf(cb.serial);
    _tracker.Release();
}

bool PhysicsSystem::ColliderContainsPoint(const Collider2D& c, Vector2 worldPoint) const
{
    // Tests the fixtures as they stand and does not sync first. Shapes on a switched-off body
    // contain no point, and a collider without fixtures gives false.
    for (b2Fixture* f : c._binding.fixtures)
        if (f->GetBody()->IsEnabled() && f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

// ---------------------------------------------------------------- step

void PhysicsSystem::DestructionStarting() { _batchingDestruction = true; }

void PhysicsSystem::DestructionTornDown()
{
    _batchingDestruction = false;
    if (_leftGround.empty()) return;
    // Comparing counts is enough: DropShapes puts only ground fixtures into the set, and they stay
    // on the ground until this call. With 500 on the ground and 500 in the set, none is still in
    // use.
    size_t onGround = 0;
    for (b2Fixture* f = _ground->GetFixtureList(); f; f = f->GetNext()) ++onGround;
    if (onGround == _leftGround.size()) {
        // The whole scenery went (a scene was unloaded): the ground goes with it in one step.
        _world->DestroyBody(_ground);
        b2BodyDef ground;
        _ground = _world->CreateBody(&ground);
        _leftGround.clear();
        return;
    }
    // Newest first, as the ground keeps them: each one left is then at the head of the list.
    b2Fixture* f = _ground->GetFixtureList();
    while (f && !_leftGround.empty()) {
        // Read before the fixture is destroyed, as its link is freed with it.
        b2Fixture* next = f->GetNext();
        if (_leftGround.erase(f) > 0) _ground->DestroyFixture(f);
        f = next;
    }
    _leftGround.clear();
}

// PrepareStep must follow the sync: the sync empties _mobile and adds the colliders that own a
// body, then PrepareStep appends the rigidbodies. Poses are written back before the contacts are
// collected and handed to the tracker, and the hold covers the whole step.
void PhysicsSystem::FixedStep()
{
    _tracker.Hold();
    SyncTransforms(); // lists the moved static colliders' bodies in _mobile
    _continuous.clear();
    for (Rigidbody2D* rb : _bodies) PrepareStep(*rb);
    // Pointer order, as it always was: the order in which contacts of one pair are found.
    std::sort(_mobile.begin(), _mobile.end());

    _world->Step(Time::FIXED_DELTA_TIME, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    ++_steps;

    for (Rigidbody2D* rb : _bodies) WriteBack(*rb);
    _finder.Collect(*_world, _index, _layers, _mobile, _continuous, *_filter, _touching);
    _tracker.Update(_touching);
    _tracker.Release();
}

void PhysicsSystem::SyncTransforms()
{
    // A nested call returns before taking a hold, so holds and releases stay paired. The flag is
    // cleared before the release below, so a sync requested from within the release would run
    // rather than be skipped.
    if (_syncing) return;
    _syncing = true;
    _tracker.Hold();
    _mobile.clear();
    for (Rigidbody2D* rb : _bodies) SyncBody(*rb);
    for (Collider2D* c : _colliders) SyncCollider(*c);
    for (Rigidbody2D* rb : _massDirty) ApplyMass(*rb);
    _massDirty.clear();
    _syncing = false;
    _tracker.Release();
}

// ---------------------------------------------------------------- bodies

void PhysicsSystem::SyncBody(Rigidbody2D& rb)
{
    BodyBinding& b = rb._binding;
    Transform& t = TransformOf(rb);
    // The body is made on first sight, even when the transform has no usable pose; it then starts
    // at the default one. The known velocity starts at zero, so a velocity set on the component
    // beforehand counts as a change and PushVelocity hands it over.
    if (!b.body) {
        b2BodyDef def;
        BodyPose pose = PoseOf(t).value_or(BodyPose{});
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
        b.body = _world->CreateBody(&def);
        b.seenVersion = t.GetVersion();
        b.knownVelocity = {};
        b.knownAngularVelocity = 0.0f;
        b.applied = {};
        ApplySettings(rb, true);
    } else {
        ApplySettings(rb, false);
    }
    // The version is marked as seen even when the pose is not finite: the body then stays where it
    // was, and the bad pose is not tried again until the transform changes. A static body moved
    // this way is flagged, and PrepareStep lists it for the overlap pass from then on.
    if (unsigned long long version = t.GetVersion(); version != b.seenVersion) {
        if (std::optional<BodyPose> pose = PoseOf(t)) {
            b.body->SetTransform(ToB2(pose->position), pose->angle);
            if (b.applied.type == RigidbodyType2D::Static) b.movedByTransform = true;
            WakeContacts(*b.body);
        }
        b.seenVersion = version;
    }
}

// Before the step, after the mass: Box2D's velocity is that of the centre of mass.
void PhysicsSystem::PushVelocity(Rigidbody2D& rb)
{
    // Compares with the value last exchanged, not with Box2D's own, so a difference means that
    // code changed the field. This also avoids feeding rounding from the degree conversion back
    // into the simulation. Non-finite values are not handed over.
    BodyBinding& b = rb._binding;
    if (rb.velocity != b.knownVelocity && Finite(rb.velocity)) {
        b.body->SetLinearVelocity(ToB2(rb.velocity));
        b.knownVelocity = rb.velocity;
    }
    if (rb.angularVelocity != b.knownAngularVelocity && std::isfinite(rb.angularVelocity)) {
        b.body->SetAngularVelocity(rb.angularVelocity * Mathf::Deg2Rad);
        b.knownAngularVelocity = rb.angularVelocity;
    }
}

void PhysicsSystem::ApplySettings(Rigidbody2D& rb, bool all)
{
    BodyBinding& b = rb._binding;
    // Values are bounded before the comparison, so a mass changed from 0 to -5 is no change: both
    // become 0.0001.
    BodySettings s{rb.bodyType,
                   Bounded(rb.mass, MIN_MASS, MAX_MASS),
                   Bounded(rb.linearDrag, 0.0f, MAX_MASS),
                   Bounded(rb.angularDrag, 0.0f, MAX_MASS),
                   rb.freezeRotation,
                   rb.collisionDetectionMode,
                   rb.simulated};
    if (!all && s == b.applied) return;
    b2Body& body = *b.body;
    if (all || s.type != b.applied.type) {
        body.SetType(ToB2Type(s.type));
        // The index does not list fixtures of dynamic bodies, so a change of type can add them or
        // take them out.
        for (Collider2D* c : b.colliders) _index.Insert(c->_binding);
    }
    if (all || s.linearDrag != b.applied.linearDrag) body.SetLinearDamping(s.linearDrag);
    if (all || s.angularDrag != b.applied.angularDrag) body.SetAngularDamping(s.angularDrag);
    if (all || s.freezeRotation != b.applied.freezeRotation) body.SetFixedRotation(s.freezeRotation);
    if (all || s.mode != b.applied.mode) body.SetBullet(s.mode == CollisionDetectionMode2D::Continuous);
    if (all || s.simulated != b.applied.simulated) {
        body.SetEnabled(s.simulated);
        for (Collider2D* c : b.colliders) _index.Insert(c->_binding);
        if (!s.simulated)
            for (Collider2D* c : b.colliders) _tracker.EndContactsOf(c->_binding.serial);
    }
    // Box2D recomputes a body's mass from its fixtures when its type or fixed rotation changes,
    // which would lose the configured mass. It is therefore set again at the end of the sync.
    b.applied = s;
    MarkMassDirty(rb);
}

void PhysicsSystem::MarkMassDirty(Rigidbody2D& rb)
{
    if (rb._binding.massDirty) return;
    rb._binding.massDirty = true;
    _massDirty.push_back(&rb);
}

void PhysicsSystem::ApplyMass(Rigidbody2D& rb)
{
    BodyBinding& b = rb._binding;
    b.massDirty = false;
    if (b.applied.type != RigidbodyType2D::Dynamic) return;
    // Box2D's fixtures carry no density (its own mass pass can fail on far, thin shapes):
    // the densities place the centre of mass here, and the total is the setting.
    float total = 0.0f;
    // ComputeMass gives each part's inertia about the body's origin, so the sums share one
    // reference point. Two parts of mass 2 at x = 1 and x = 3 give total 4, moment 8 and centre 2.
    // Ignoring the parts' own extent, inertia is 2 + 18 = 20.
    b2Vec2 moment(0.0f, 0.0f);
    float inertia = 0.0f;
    for (Collider2D* c : b.colliders)
        for (b2Fixture* f : c->_binding.fixtures) {
            b2MassData part;
            f->GetShape()->ComputeMass(&part, Bounded(c->_binding.material.density, 0.0f, MAX_MASS));
            total += part.mass;
            moment += part.mass * part.center;
            inertia += part.I;
        }
    b2MassData data;
    data.mass = b.applied.mass;
    data.center = total > 0.0f ? (1.0f / total) * moment : b2Vec2(0.0f, 0.0f);
    float offCentre = b2Dot(data.center, data.center);
    // Moves the inertia to the centre of mass and scales it to the configured mass. Continuing the
    // example with mass 1: (20 - 4 * 4) * (1 / 4) = 1. SetMassData expects inertia about the
    // origin, so 1 * 4 is added back below, giving 5. Without any density the centre is the origin
    // and the inertia zero.
    float centralInertia = total > 0.0f ? (inertia - total * offCentre) * (data.mass / total) : 0.0f;
    // Box2D insists on a clearly positive inertia about the centre; too little turns as none.
    bool turns = std::isfinite(centralInertia) && centralInertia > 1e-5f * (1.0f + data.mass * offCentre);
    data.I = turns ? centralInertia + data.mass * offCentre : 0.0f;
    if (!data.center.IsValid()) data.center.SetZero();
    b.body->SetMassData(&data);
}

void PhysicsSystem::PrepareStep(Rigidbody2D& rb)
{
    BodyBinding& b = rb._binding;
    if (!b.body) return;
    PushVelocity(rb);
    b2Body& body = *b.body;
    b.moving = false;
    // Forces, impulses and move requests of a body that is not simulated are dropped by the resets
    // below, not saved for when it is switched on again.
    if (b.applied.simulated) {
        if (Finite(b.force) && b.force != Vector2{}) body.ApplyForceToCenter(ToB2(b.force), true);
        if (Finite(b.impulse) && b.impulse != Vector2{}) body.ApplyLinearImpulseToCenter(ToB2(b.impulse), true);
        std::optional<Vector2> target = b.movePosition && Finite(*b.movePosition) ? b.movePosition : std::nullopt;
        std::optional<float> turn = b.moveRotation && std::isfinite(*b.moveRotation) ? b.moveRotation : std::nullopt;
        if (target || turn) {
            // The half of the pose that was not requested is taken from the body itself, so a move
            // keeps the angle and a turn keeps the position.
            b2Vec2 to = target ? ToB2(*target) : body.GetPosition();
            float angle = turn ? *turn * Mathf::Deg2Rad : body.GetAngle();
            if (b.applied.type == RigidbodyType2D::Static) {
                body.SetTransform(to, angle);
                b.movedByTransform = true;
                WakeContacts(body);
            } else {
                // Reach the pose within the step by velocity, so the move sweeps and collides.
                constexpr float INVERSE_STEP = 1.0f / Time::FIXED_DELTA_TIME;
                float degrees = Mathf::DeltaAngle(body.GetAngle() * Mathf::Rad2Deg, angle * Mathf::Rad2Deg);
                // With a step of 0.02 s, a target 0.1 units away gives 5 units per second. The
                // velocity serves this step alone; the moving flag tells WriteBack to put the
                // former one back.
                if (target) body.SetLinearVelocity(INVERSE_STEP * (to - body.GetPosition()));
                if (turn) body.SetAngularVelocity(degrees * Mathf::Deg2Rad * INVERSE_STEP);
                body.SetAwake(true);
                b.moving = true;
            }
        }
        bool kinematic = b.applied.type == RigidbodyType2D::Kinematic;
        if (kinematic || (b.applied.type == RigidbodyType2D::Static && b.movedByTransform)) _mobile.push_back(&body);
        if (b.applied.mode == CollisionDetectionMode2D::Continuous && b.applied.type != RigidbodyType2D::Static)
            _continuous.push_back(&body);
    }
    b.force = {};
    b.impulse = {};
    b.movePosition.reset();
    b.moveRotation.reset();
    // Taken after a static body was placed and before the step, so WriteBack's comparison shows
    // just what the step did.
    b.preStepPose = {FromB2(body.GetPosition()), body.GetAngle()};
    b.preStepVelocity = FromB2(body.GetLinearVelocity());
}

void PhysicsSystem::WriteBack(Rigidbody2D& rb)
{
    BodyBinding& b = rb._binding;
    if (!b.body || !b.applied.simulated) return;
    b2Body& body = *b.body;
    // The velocity that carried the body to its target must not outlast the step, or the body
    // would coast on. The value known before the move returns, also in the component's fields.
    if (b.moving) {
        body.SetLinearVelocity(ToB2(b.knownVelocity));
        body.SetAngularVelocity(b.knownAngularVelocity * Mathf::Deg2Rad);
        b.moving = false;
    }
    rb.velocity = b.knownVelocity = FromB2(body.GetLinearVelocity());
    rb.angularVelocity = b.knownAngularVelocity = body.GetAngularVelocity() * Mathf::Rad2Deg;
    if (b.applied.type == RigidbodyType2D::Static) return;
    Vector2 position = FromB2(body.GetPosition());
    // Exact comparison is intended: a resting body leaves its transform untouched, so its version
    // does not change and nothing needs to be synced for it.
    bool moved = position != b.preStepPose.position;
    bool turned = body.GetAngle() != b.preStepPose.angle;
    if (!moved && !turned) return;

    // The body's own move leaves its colliders where they sit on it: no rebuild for that.
    for (Collider2D* c : b.colliders)
        c->_binding.freshBeforeWrite = c->_binding.seenVersion == TransformOf(*c).GetVersion();
    Transform& t = TransformOf(rb);
    if (moved && turned) t.SetPositionAndRotation({position.x, position.y, t.GetPosition().z}, body.GetAngle() * Mathf::Rad2Deg);
    else if (moved) t.SetPosition({position.x, position.y, t.GetPosition().z});
    else t.SetRotation(body.GetAngle() * Mathf::Rad2Deg);
    // Marks this system's own write as seen; otherwise the next sync would take it for a move made
    // by other code. Colliders are marked likewise, but only those that were up to date before the
    // write, so a pending change on the others is still noticed.
    b.seenVersion = t.GetVersion();
    for (Collider2D* c : b.colliders)
        if (c->_binding.freshBeforeWrite) c->_binding.seenVersion = TransformOf(*c).GetVersion();
}

// ---------------------------------------------------------------- colliders

void PhysicsSystem::SyncCollider(Collider2D& c)
{
    ColliderBinding& cb = c._binding;
    Transform& t = TransformOf(c);
    unsigned long long version = t.GetVersion();
    bool moved = version != cb.seenVersion;
    // Marked as seen before the work starts; the moved flag carries the change through the rest of
    // the method.
    cb.seenVersion = version;
    // A collider waiting for its switched-off rigidbody looks again every time.
    if (moved || cb.attachDirty || !cb.body) {
        Rigidbody2D* rb = c.FindRigidbody();
        if (rb != cb.rigidbody || !cb.body) Carry(c, rb);
        cb.attachDirty = false;
    }
    // Reached with a null body when the rigidbody found has no Box2D body yet. Nothing is built,
    // and the next sync tries again.
    if (!cb.body) return;
    // Requiring built shapes keeps the first placement from counting as a move. Carry also clears
    // that flag when it changes the carrier, so joining the ground or leaving a rigidbody is not
    // taken for one either.
    if (moved && cb.built && !cb.rigidbody) {
        // The first move takes a collider off the shared ground onto a body of its own,
        // which then follows the transform and takes part in the overlap pass.
        cb.movedByTransform = true;
        if (!cb.ownsBody) Carry(c, nullptr);
        else if (std::optional<BodyPose> pose = PoseOf(t)) {
            cb.body->SetTransform(ToB2(pose->position), pose->angle);
            WakeContacts(*cb.body);
        }
    }

    bool placed = true;
    ColliderPlacement placement;
    // A moved transform need not mean new shapes. For a collider with its own body the placement
    // holds just the scale, so moving it shifts the body and keeps the fixtures; a scale change
    // rebuilds them.
    if (moved || !cb.built) {
        placement = PlacementOf(c);
        placed = cb.built && placement.Matches(cb.placement);
    }
    bool outlineChanged = ReadOutline(c);
    ColliderMaterial material{c.offset, c.isTrigger, c.density, c.friction, c.bounciness};
    // Rebuilding reads the layer itself, so a change of layer alone takes the cheaper path of
    // refiltering the existing fixtures.
    if (!cb.built || outlineChanged || material != cb.material || !placed) {
        cb.material = material;
        if (!placed) cb.placement = placement;
        RebuildShapes(c);
    } else if (int layer = LayerOf(c); layer != cb.layer) {
        Refilter(c, layer);
    }
    if (cb.ownsBody) _mobile.push_back(cb.body);
}

ColliderPlacement PhysicsSystem::PlacementOf(Collider2D& c) const
{
    const ColliderBinding& cb = c._binding;
    const Transform& t = c.GetTransform();
    // Placement is relative to the carrying body. Position and rotation stay zero when that body
    // has the collider's own pose: a rigidbody on the same object, or a body made for this
    // collider.
    ColliderPlacement placement{{}, 0.0f, t.GetLossyScale().XY()};
    if (cb.body == _ground) {
        placement.position = t.GetPosition().XY();
        placement.rotation = t.GetRotation();
    } else if (cb.rigidbody && &cb.rigidbody->GetGameObject() != &c.GetGameObject()) {
        const Transform& bt = cb.rigidbody->GetTransform();
        float bodyRotation = bt.GetRotation();
        // Turns the world offset into the body's frame. For a body at (2, 0) turned by 90 degrees
        // and a collider at (2, 3), the offset (0, 3) becomes (3, 0).
        placement.position = (t.GetPosition().XY() - bt.GetPosition().XY()).Rotated(-bodyRotation);
        placement.rotation = Mathf::DeltaAngle(bodyRotation, t.GetRotation());
    }
    return placement;
}

bool PhysicsSystem::ReadOutline(Collider2D& c)
{
    ColliderBinding& cb = c._binding;
    // Two tests come before the costly split: the collider's own comparison with the stored
    // outline, then a hash of a fresh description. The description goes into a shared buffer that
    // the next collider overwrites, so the binding keeps a copy.
    if (cb.outlineRead && c.HasOutline(cb.outline)) return false;
    c.DescribeShape(_outline);
    uint64_t hash = _outline.Hash();
    if (cb.outlineRead && hash == cb.outlineHash) return false;
    cb.outlineRead = true;
    cb.outlineHash = hash;
    cb.outline = _outline;
    cb.pieces.clear();
    if (cb.outline.kind == ShapeOutline::Kind::Circle) {
        // Written as a negation so that NaN is refused too. The hash is already stored, so a bad
        // outline is reported once per change and not at every sync.
        if (!(cb.outline.radius > 0.0f) || !std::isfinite(cb.outline.radius))
            Log::Error(Describe(c) + ": the radius must be a positive number; it has no shape");
        return true;
    }
    ConvexDecomposition::Result split = ConvexDecomposition::Decompose(cb.outline.points);
    if (!split.error.empty()) Log::Error(Describe(c) + ": the outline " + split.error + "; it has no shape");
    cb.pieces = std::move(split.pieces);
    return true;
}

// Chooses the body that holds the collider's shapes: the rigidbody's, the shared ground, or one of
// its own once it has moved. The old shapes are dropped first, and the caller must build new ones
// afterwards.
void PhysicsSystem::Carry(Collider2D& c, Rigidbody2D* rb)
{
    DropShapes(c);
    ColliderBinding& cb = c._binding;
    if (rb) {
        // A rigidbody that is switched off carries nothing until it is back.
        if (!rb->_binding.body) return;
        cb.rigidbody = rb;
        cb.body = rb->_binding.body;
        rb->_binding.colliders.push_back(&c);
        return;
    }
    if (!cb.movedByTransform) {
        cb.body = _ground;
        return;
    }
    b2BodyDef def;
    BodyPose pose = PoseOf(c.GetTransform()).value_or(BodyPose{});
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    cb.body = _world->CreateBody(&def);
    cb.ownsBody = true;
}

void PhysicsSystem::DropShapes(Collider2D& c)
{
    ColliderBinding& cb = c._binding;
    _index.Remove(cb);
    if (cb.body) {
        // There are three ways out: a body of its own takes its fixtures with it, ground fixtures
        // wait in the set during a batched destruction, and the rest are destroyed singly. Waiting
        // fixtures stay alive in the world until DestructionTornDown.
        if (cb.ownsBody) _world->DestroyBody(cb.body);
        else if (cb.body == _ground && _batchingDestruction) _leftGround.insert(cb.fixtures.begin(), cb.fixtures.end());
        else
            for (b2Fixture* f : cb.fixtures) cb.body->DestroyFixture(f);
    }
    if (cb.rigidbody) {
        std::erase(cb.rigidbody->_binding.colliders, &c);
        MarkMassDirty(*cb.rigidbody);
    }
    cb.fixtures.clear();
    cb.body = nullptr;
    cb.ownsBody = false;
    cb.rigidbody = nullptr;
    cb.built = false;
}

// Needs a body, which SyncCollider checks first. The layer is stored before the fixtures are made
// because the contact filter reads it from the binding.
void PhysicsSystem::RebuildShapes(Collider2D& c)
{
    ColliderBinding& cb = c._binding;
    _index.Remove(cb);
    for (b2Fixture* f : cb.fixtures) cb.body->DestroyFixture(f);
    cb.fixtures.clear();
    cb.layer = LayerOf(c);
    ColliderShapes::CreateFixtures(*cb.body, cb);
    _index.Insert(cb);
    cb.built = true;
    if (cb.rigidbody) MarkMassDirty(*cb.rigidbody);
    WakeContacts(c);
}

void PhysicsSystem::Refilter(Collider2D& c, int layer)
{
    // Set before the fixtures are refiltered, since the filter reads it here. Inserting again
    // lists the fixtures under the new layer.
    c._binding.layer = layer;
    for (b2Fixture* f : c._binding.fixtures) f->Refilter();
    _index.Insert(c._binding);
    WakeContacts(c);
}

// Box2D updates a contact only while one of its bodies is awake: after shapes were moved
// or changed by hand, wake their body, or for a static one the dynamic bodies near them.
void PhysicsSystem::WakeContacts(b2Body& body)
{
    if (!body.IsEnabled()) return;
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
    else
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) WakeNear(*f);
}

void PhysicsSystem::WakeContacts(Collider2D& c)
{
    b2Body* body = c._binding.body;
    if (!body || !body->IsEnabled()) return;
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    else
        for (b2Fixture* f : c._binding.fixtures) WakeNear(*f);
}

void PhysicsSystem::WakeNear(b2Fixture& fixture)
{
    // Box2D's stored box can be larger than the shape, so bodies merely close by may wake as well.
    // Dynamic ones suffice, because Box2D makes no contact without a dynamic body.
    box2d::QueryFixtures(*_world, fixture.GetAABB(0), [](b2Fixture* other) {
        if (other->GetBody()->GetType() == b2_dynamicBody) other->GetBody()->SetAwake(true);
    });
}

int PhysicsSystem::LayerOf(Collider2D& c)
{
    int layer = c.GetGameObject().layer;
    if (layer >= 0 && layer < PhysicsLayers::LAYER_COUNT) return layer;
    ColliderBinding& cb = c._binding;
    // Syncs ask for the layer repeatedly, so the last bad number is remembered: layer 40 is logged
    // once and treated as 0, and a later 41 is logged anew.
    if (cb.reportedBadLayer != layer) {
        Log::Error(Describe(c) + ": layer " + std::to_string(layer) + " is not from 0 to 31; layer 0 is used");
        cb.reportedBadLayer = layer;
    }
    return 0;
}

} // namespace engine
