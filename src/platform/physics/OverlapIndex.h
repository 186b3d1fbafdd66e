#pragma once
#include <array>
#include <cstdint>

#include <box2d/b2_dynamic_tree.h>

#include "platform/physics/PhysicsLayers.h"

class b2Body;
class b2Fixture;

namespace engine {

struct ColliderBinding;

// The fixtures of bodies that are not dynamic, one tree per collision layer, for the
// overlap pass. Box2D's own tree holds every fixture of the world, so a moving sensor met
// hundreds of shapes it can never touch; here a query walks only the layers it collides
// with. A fixture leaves before Box2D destroys it; a body that moves brings its proxies
// up to date before it is queried.
class OverlapIndex {
public:
    OverlapIndex() = default;
    OverlapIndex(const OverlapIndex&) = delete;
    OverlapIndex& operator=(const OverlapIndex&) = delete;

    // Lists the collider's fixtures again (its body type, simulation, layer or shapes
    // changed); those of dynamic and switched-off bodies are not listed.
    void Insert(ColliderBinding& cb);
    void Remove(ColliderBinding& cb);
    // Counts the fixtures listed and taken out, not the moves.
    uint64_t GetChanges() const { return _changes; }
    // The body's fixtures are where the body now is.
    void Follow(b2Body& body);

    // Calls visit(fixture) for each listed fixture, of a layer in the mask, whose box
    // (with a margin) overlaps the box.
    template <class F>
    void Query(const b2AABB& box, uint32_t layers, F&& visit) const
    {
        struct Callback {
            const b2DynamicTree* tree;
            F* fn;
            bool QueryCallback(int32 proxy)
            {
                (*fn)(static_cast<b2Fixture*>(tree->GetUserData(proxy)));
                return true;
            }
        };
        layers &= _occupied;
        for (int layer = 0; layers != 0; ++layer, layers >>= 1) {
            if (!(layers & 1u)) continue;
            Callback callback{&_trees[static_cast<size_t>(layer)], &visit};
            _trees[static_cast<size_t>(layer)].Query(&callback, box);
        }
    }

    // The fixture's box where its body is now (Box2D's own box of a moved body also
    // covers where it was).
    static b2AABB BoxOf(const b2Fixture& fixture);

private:
    std::array<b2DynamicTree, PhysicsLayers::LAYER_COUNT> _trees;
    std::array<int, PhysicsLayers::LAYER_COUNT> _counts{};
    uint32_t _occupied = 0;
    uint64_t _changes = 0;
};

} // namespace engine
