#pragma once
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "platform/physics/BodyBinding.h"
#include "platform/physics/ColliderBinding.h"

// Small glue between the engine's types and Box2D's, for the physics layer's own use.
namespace engine::box2d {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Fixtures carry their collider's binding; bodies of rigidbodies carry the body binding,
// a collider's own static body carries nothing.
inline ColliderBinding& BindingOf(b2Fixture* f) { return *reinterpret_cast<ColliderBinding*>(f->GetUserData().pointer); }
inline BodyBinding* BindingOf(b2Body* b) { return reinterpret_cast<BodyBinding*>(b->GetUserData().pointer); }

inline Vector2 VelocityBeforeStep(b2Body* b)
{
    BodyBinding* binding = BindingOf(b);
    return binding ? binding->preStepVelocity : Vector2{};
}

// Calls visit(fixture) for every fixture whose broad-phase box overlaps the box.
template <class F>
void QueryFixtures(const b2World& world, const b2AABB& box, F&& visit)
{
    struct Callback final : b2QueryCallback {
        explicit Callback(F& f) : fn(f) {}
        bool ReportFixture(b2Fixture* fixture) override
        {
            fn(fixture);
            return true;
        }
        F& fn;
    } callback(visit);
    world.QueryAABB(&callback, box);
}

} // namespace engine::box2d
