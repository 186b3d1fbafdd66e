#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

// A circle around the offset; the larger of the two axis scales scales its radius.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    void Reflect(FieldVisitor& v) override;
    void DescribeShape(ShapeOutline& outline) const override;
    bool HasOutline(const ShapeOutline& outline) const override;
};

} // namespace engine
