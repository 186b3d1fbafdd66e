#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/ColliderBinding.h"

namespace engine {

// Turns a collider's outline into Box2D fixtures on the body that carries it.
class ColliderShapes {
public:
    // Smallest shape Box2D is handed; pieces that the scale shrinks below it are left out.
    static constexpr float MIN_PIECE_AREA = 1e-4f;
    static constexpr float MIN_RADIUS = 0.005f;

    // Fixtures of the binding's pieces (or circle), material and placement, tagged with the binding.
    static void CreateFixtures(b2Body& body, ColliderBinding& shape);
};

} // namespace engine
