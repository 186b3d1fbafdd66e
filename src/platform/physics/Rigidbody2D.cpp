/*
 * Ties a rigidbody's lifetime to its registration with the physics system, and stores requested
 * moves and forces in the binding instead of applying them to Box2D here.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody2D);

void Rigidbody2D::Reflect(FieldVisitor& v)
{
    v.Field("bodyType", bodyType);
    v.Field("mass", mass);
    v.Field("linearDrag", linearDrag);
    v.Field("angularDrag", angularDrag);
    v.Field("freezeRotation", freezeRotation);
    v.Field("collisionDetectionMode", collisionDetectionMode);
    v.Field("simulated", simulated);
}

void Rigidbody2D::OnEnable() { GetRuntime().GetSystem<PhysicsSystem>().AddBody(*this); }

void Rigidbody2D::OnDisable()
{
    if (_binding.system) _binding.system->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy()
{
    // Set before the removal, so RemoveBody can already see that the component is going for good.
    _binding.destroyed = true;
    if (_binding.system) _binding.system->RemoveBody(*this);
}

// A later call replaces an earlier one that is still waiting.
void Rigidbody2D::MovePosition(Vector2 position) { _binding.movePosition = position; }

void Rigidbody2D::MoveRotation(float degrees) { _binding.moveRotation = degrees; }

// Calls add up per mode: forces (1, 0) and (2, 0) leave (3, 0) waiting.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    (mode == ForceMode2D::Force ? _binding.force : _binding.impulse) += force;
}

bool Rigidbody2D::IsSimulated() const { return simulated && IsActiveAndEnabled(); }

} // namespace engine
