/*
 * Holds what the collider shapes share: their settings, and joining the physics system on enable
 * and leaving it on disable or destroy. The system's state for a collider lives in _binding, and
 * the queries here read it. Without a system or fixtures they answer false.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include <box2d/b2_body.h>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace engine {

bool ColliderPlacement::Matches(const ColliderPlacement& o) const
{
    // The tolerance grows with the value: about 1e-5 near 0, about 0.01 at 1000. Rotations compare
    // as plain numbers, so 0 and 360 degrees differ.
    constexpr float EPSILON = 1e-5f;
    auto near = [](float a, float b) { return std::fabs(a - b) <= EPSILON * (1.0f + std::fabs(a)); };
    return near(position.x, o.position.x) && near(position.y, o.position.y) && near(rotation, o.rotation) &&
           near(scale.x, o.scale.x) && near(scale.y, o.scale.y);
}

void Collider2D::Reflect(FieldVisitor& v)
{
    v.Field("isTrigger", isTrigger);
    v.Field("offset", offset);
    v.Field("density", density);
    v.Field("friction", friction);
    v.Field("bounciness", bounciness);
}

void Collider2D::OnEnable() { GetRuntime().GetSystem<PhysicsSystem>().AddCollider(*this); }

void Collider2D::OnDisable()
{
    if (_binding.system) _binding.system->RemoveCollider(*this);
}

void Collider2D::OnDestroy()
{
    if (_binding.system) _binding.system->RemoveCollider(*this);
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const
{
    // In the world, the carrier is known; otherwise look it up.
    return _binding.body ? _binding.rigidbody : FindRigidbody();
}

Rigidbody2D* Collider2D::FindRigidbody() const
{
    if (!HasGameObject()) return nullptr;
    // The walk starts at this object, so its own rigidbody wins over a parent's; one being
    // destroyed is passed over.
    for (const GameObject* o = &GetGameObject(); o; o = o->GetParent())
        for (auto& c : o->GetAllComponents())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->_binding.destroyed) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const
{
    if (!_binding.system) return false;
    _binding.system->SyncTransforms();
    return _binding.system->ColliderContainsPoint(*this, worldPoint);
}

// The fixture test must come first: it keeps a collider without shapes from reaching through a
// null body.
bool Collider2D::IsSimulated() const { return !_binding.fixtures.empty() && _binding.body->IsEnabled(); }

} // namespace engine
