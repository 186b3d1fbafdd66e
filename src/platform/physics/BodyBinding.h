#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/scene/Vector2.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;
class Rigidbody2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

// The settings of a rigidbody as they were last handed to Box2D.
struct BodySettings {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.0f;
    bool freezeRotation = false;
    CollisionDetectionMode2D mode = CollisionDetectionMode2D::Discrete;
    bool simulated = true;
    bool operator==(const BodySettings&) const = default;
};

struct BodyPose {
    Vector2 position;
    float angle = 0.0f; // radians
};

// What the physics system keeps for a rigidbody between steps.
struct BodyBinding {
    static constexpr size_t NOT_LISTED = static_cast<size_t>(-1);

    Rigidbody2D* owner = nullptr;
    PhysicsSystem* system = nullptr;
    size_t index = NOT_LISTED;
    b2Body* body = nullptr;
    // Colliders whose shapes sit on this body.
    std::vector<Collider2D*> colliders;
    BodySettings applied;
    // Listed for a mass update at the end of the next sync.
    bool massDirty = false;
    unsigned long long seenVersion = ~0ull;
    // A static body moved by its transform; it then takes part in the overlap pass.
    bool movedByTransform = false;
    bool destroyed = false;
    // Velocities as last written to or read from the body: a differing field is a change.
    Vector2 knownVelocity;
    float knownAngularVelocity = 0.0f;
    // Requests for the next step.
    std::optional<Vector2> movePosition;
    std::optional<float> moveRotation;
    Vector2 force;
    Vector2 impulse;
    // A move request set the body's velocity for this step; it is put back afterwards.
    bool moving = false;
    // Motion before the step, for sweeps and relative velocities.
    BodyPose preStepPose;
    Vector2 preStepVelocity;
};

} // namespace engine
