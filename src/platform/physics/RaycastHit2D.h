#pragma once
#include "platform/scene/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The first collider a ray meets; no collider when it meets none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // Share of the ray's length at the hit.
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
