#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/physics/ColliderBinding.h"
#include "platform/physics/ContactFinder.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/OverlapIndex.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/ShapeOutline.h"
#include "platform/scene/RuntimeSystem.h"
#include "platform/scene/Vector2.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Runtime;

// The 2D physics of a runtime: one Box2D world without gravity, stepped once per fixed
// step (0.02 s of scaled time). Before a step it hands transform and settings changes to
// Box2D; after it, moving bodies write their poses into their transforms and the contact
// callbacks are delivered. The collision layer table comes from the content.
//
// Every pair in which one side moves reports its contacts: Box2D's own contacts cover the
// pairs with a dynamic body; an overlap pass covers kinematic bodies and static colliders
// moved by their transform after their first step; continuous bodies are also swept.
// Scenery, static colliders placed once and never moved, does not report contacts among
// itself. Contacts that end because a collider left (deactivated, disabled, destroyed)
// deliver their exit callbacks at once.
class PhysicsSystem final : public RuntimeSystem {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    static constexpr float MIN_MASS = 1e-4f;
    static constexpr float MAX_MASS = 1e6f;

    explicit PhysicsSystem(Runtime& runtime);
    ~PhysicsSystem() override;

    void FixedStep() override;
    void DestructionStarting() override;
    void DestructionTornDown() override;
    // Brings Box2D up to date with transforms, settings and new or changed colliders;
    // every step and every query does this first.
    void SyncTransforms();

    const PhysicsLayers& GetLayers() const { return _layers; }
    void SetLayers(const PhysicsLayers& layers);

    b2World& GetWorld() { return *_world; }
    int64_t GetStepCount() const { return _steps; }
    // Pairs of colliders in contact after the last step.
    size_t GetContactCount() const { return _tracker.GetContactCount(); }

    // Registration, from the components' enable, disable and destruction.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    bool ColliderContainsPoint(const Collider2D& collider, Vector2 worldPoint) const;

private:
    class LayerFilter;

    template <class T>
    static void Unlist(std::vector<T*>& list, size_t& index);

    void SyncBody(Rigidbody2D& rb);
    // All: a new body, every setting is handed over.
    void ApplySettings(Rigidbody2D& rb, bool all);
    void MarkMassDirty(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void PushVelocity(Rigidbody2D& rb);
    void PrepareStep(Rigidbody2D& rb);
    void WriteBack(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    ColliderPlacement PlacementOf(Collider2D& c) const;
    // Reads the collider's outline; true (with new convex pieces) when it changed.
    bool ReadOutline(Collider2D& c);
    void RebuildShapes(Collider2D& c);
    void Carry(Collider2D& c, Rigidbody2D* rb);
    void DropShapes(Collider2D& c);
    void Refilter(Collider2D& c, int layer);
    int LayerOf(Collider2D& c);
    void WakeContacts(b2Body& body);
    void WakeContacts(Collider2D& c);
    void WakeNear(b2Fixture& fixture);

    std::unique_ptr<LayerFilter> _filter;
    std::unique_ptr<b2World> _world;
    // Carries the colliders without a rigidbody that have never moved: the level's scenery.
    b2Body* _ground = nullptr;
    // While objects are destroyed together, the scenery's shapes they leave behind are
    // taken out in one pass afterwards: one by one, each would search the ground's list.
    bool _batchingDestruction = false;
    std::unordered_set<b2Fixture*> _leftGround;
    PhysicsLayers _layers;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<Rigidbody2D*> _massDirty;
    uint64_t _nextSerial = 1;
    OverlapIndex _index;
    ContactFinder _finder;
    ContactTracker _tracker;
    std::vector<ContactRecord> _touching;
    // Non-dynamic bodies that move (kinematic, or static and moved by their transform): the
    // overlap pass starts from them. Continuous bodies are swept.
    std::vector<b2Body*> _mobile;
    std::vector<b2Body*> _continuous;
    ShapeOutline _outline;
    bool _syncing = false;
    int64_t _steps = 0;
};

} // namespace engine
