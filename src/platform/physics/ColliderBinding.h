#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/ContactRecord.h"
#include "platform/physics/ShapeOutline.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class PhysicsSystem;
class Rigidbody2D;

// The settings of a collider that go into its Box2D shapes.
struct ColliderMaterial {
    Vector2 offset;
    bool isTrigger = false;
    float density = 0.0f;
    float friction = 0.0f;
    float bounciness = 0.0f;
    bool operator==(const ColliderMaterial&) const = default;
};

// Where a collider sits on the body that carries it: body space = rotate(scale * local)
// + position.
struct ColliderPlacement {
    Vector2 position;
    float rotation = 0.0f; // degrees
    Vector2 scale{1.0f, 1.0f};
    // Equal up to float noise from walking the hierarchy.
    bool Matches(const ColliderPlacement& o) const;
};

// What the physics system keeps for a collider between steps. What every step reads of
// every collider comes first, so that it shares as few cache lines as it can.
struct ColliderBinding {
    static constexpr size_t NOT_LISTED = static_cast<size_t>(-1);

    // The rigidbody carrying the shapes; null for a static collider, which sits on the
    // shared ground body until it first moves and on a static body of its own after that.
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    unsigned long long seenVersion = ~0ull;
    bool ownsBody = false;
    bool attachDirty = true;
    bool outlineRead = false;
    bool built = false;
    // Whether the transform was seen since it last changed; kept across a body's write-back.
    bool freshBeforeWrite = false;
    // A static collider moved by its transform after its first step.
    bool movedByTransform = false;
    // The object's layer as the shapes were filtered, always 0 to 31.
    int layer = -1;
    // As last read and built.
    ColliderMaterial material;
    ShapeOutline outline;

    Collider2D* owner = nullptr;
    PhysicsSystem* system = nullptr;
    size_t index = NOT_LISTED;
    // Creation order in the system; orders contacts and query results.
    uint64_t serial = 0;
    std::vector<b2Fixture*> fixtures;
    // The fixtures' proxies in the overlap index, in the same order, and their tree.
    std::vector<int32_t> proxies;
    int indexedLayer = -1;
    // Equal to the contact finder's pass while the body carrying it is one of the moving.
    uint64_t mobileMark = 0;
    // What its last overlap query found, and where its body was then. While the body rests
    // and the index holds the same fixtures, these are handed on instead of a new query.
    struct Found {
        ContactRecord record;
        b2Fixture* own;
        b2Fixture* other;
    };
    std::vector<Found> found;
    uint64_t foundPass = 0;
    Vector2 foundAt;
    float foundAngle = 0.0f;
    bool resting = false;
    uint64_t outlineHash = 0;
    std::vector<std::vector<Vector2>> pieces;
    ColliderPlacement placement;
    int reportedBadLayer = -1;
};

} // namespace engine
