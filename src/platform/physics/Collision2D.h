#pragma once
#include <array>

#include "platform/scene/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    // Points from the other side towards this side: the way this side is pushed.
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// A collision contact as one side sees it: `collider`, `rigidbody`, `gameObject` and
// `transform` describe the other side (what was touched), so that collider's object is
// `gameObject`; `otherCollider` and `otherRigidbody` are this side's own.
struct Collision2D {
    static constexpr int MAX_CONTACTS = 4;

    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Empty when the contact ends.
    std::array<ContactPoint2D, MAX_CONTACTS> contacts{};
    int contactCount = 0;
    Vector2 normal;
    // The other side's velocity minus this side's, as they were before the step.
    Vector2 relativeVelocity;
};

} // namespace engine
