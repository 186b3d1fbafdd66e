#pragma once
#include "platform/physics/BodyBinding.h"
#include "platform/scene/Component.h"

namespace engine {

enum class ForceMode2D { Force = 0, Impulse = 1 };

// A Box2D body for its object. Colliders on the object and on children without a
// rigidbody of their own become its shapes. The world has no gravity. After every step
// a dynamic or kinematic body writes its pose into the transform; moving the transform
// moves (teleports) the body.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // Total mass; the colliders' densities only place the centre of mass.
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    // Continuous: swept against everything (solid and trigger), for fast bodies.
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    // Off: the body and its colliders leave the simulation.
    bool simulated = true;

    // Current motion, refreshed after each step; assigning it takes effect at the next.
    Vector2 velocity;
    float angularVelocity = 0.0f; // degrees per second

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Moves the body to the pose during the next step, sweeping and colliding on the
    // way; the velocity is left as it was.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    // Enabled, simulated and on an active object.
    bool IsSimulated() const;

private:
    friend class Collider2D;
    friend class PhysicsSystem;
    BodyBinding _binding;
};

} // namespace engine
