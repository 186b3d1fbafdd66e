#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

enum class QueryTriggerInteraction { Collide, Ignore };

// Questions to the current runtime's physics, answered on the poses of now (transforms
// moved since the last step included). Masks are layer bits (PhysicsLayers::GetMask).
// Among equal candidates the older collider comes first.
class Physics2D {
public:
    static constexpr float MAX_RAY_DISTANCE = 1e5f;

    // A ray that starts inside a collider does not hit that collider.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = MAX_RAY_DISTANCE,
                                uint32_t layerMask = PhysicsLayers::ALL_LAYERS,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = PhysicsLayers::ALL_LAYERS,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = PhysicsLayers::ALL_LAYERS,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     uint32_t layerMask = PhysicsLayers::ALL_LAYERS,
                                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // OverlapCircleAll for many centres on one look at the world: for scanning an area,
    // where a question per point would bring the world up to date each time.
    static std::vector<std::vector<Collider2D*>> OverlapCircleAllAt(std::span<const Vector2> centers, float radius,
        uint32_t layerMask = PhysicsLayers::ALL_LAYERS,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

} // namespace engine
