#pragma once
#include "platform/physics/ColliderBinding.h"
#include "platform/scene/Component.h"

namespace engine {

class Rigidbody2D;

// Base of the 2D colliders. The shapes go onto the nearest Rigidbody2D on this object or
// a parent; without one, onto a static body of the collider's own that follows the
// transform. Settings changed at run time take effect at the next step.
class Collider2D : public Component {
public:
    // A trigger reports overlaps (OnTrigger...) and pushes nothing.
    bool isTrigger = false;
    // Centre of the shape in the object's own space.
    Vector2 offset;
    // Places the centre of mass of a compound body.
    float density = 1.0f;
    float friction = 0.4f;
    float bounciness = 0.0f;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Rigidbody2D* GetAttachedRigidbody() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Has shapes in the world.
    bool IsSimulated() const;

    // Fills the outline in the collider's own space, before offset and scale.
    virtual void DescribeShape(ShapeOutline& outline) const = 0;
    // Whether DescribeShape would give exactly this outline; cheap, as it is asked every
    // step of every collider.
    virtual bool HasOutline(const ShapeOutline& outline) const = 0;

private:
    friend class PhysicsSystem;
    // The nearest rigidbody on this object or a parent that is not being destroyed.
    Rigidbody2D* FindRigidbody() const;

    ColliderBinding _binding;
};

} // namespace engine
