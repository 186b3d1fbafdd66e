#pragma once
#include <array>
#include <cstdint>

#include "platform/physics/Collision2D.h"

namespace engine {

class Collider2D;

// Two colliders touching in one step; `a` is the one created first.
struct ContactRecord {
    uint64_t serialA = 0;
    uint64_t serialB = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;
    int pointCount = 0;
    std::array<Vector2, Collision2D::MAX_CONTACTS> points{};
    std::array<float, Collision2D::MAX_CONTACTS> separations{};
    // From a towards b.
    Vector2 normal;
    Vector2 velocityA;
    Vector2 velocityB;

    bool SamePair(const ContactRecord& o) const { return serialA == o.serialA && serialB == o.serialB; }
    bool Before(const ContactRecord& o) const
    {
        return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
    }
};

} // namespace engine
