#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

// A box of the given size around the offset, turned and scaled with the object.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

    void Reflect(FieldVisitor& v) override;
    void DescribeShape(ShapeOutline& outline) const override;
    bool HasOutline(const ShapeOutline& outline) const override;
};

} // namespace engine
