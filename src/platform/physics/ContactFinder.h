#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/ContactRecord.h"

class b2Body;
class b2ContactFilter;
class b2Fixture;
class b2World;

namespace engine {

class OverlapIndex;
struct ColliderBinding;
class PhysicsLayers;

// The collider pairs that touch after a step: Box2D's own contacts; the pairs Box2D never
// makes because neither body is dynamic, for every body that moves (kinematic, or static
// and moved by its transform); and what a continuous body swept past when Box2D's own
// sweep does not cover the pair (a trigger on either side, or a kinematic sweeper).
class ContactFinder {
public:
    // The index lists every fixture of the bodies that are not dynamic; those of `mobile`
    // follow their bodies here. A collider of `mobile` whose body has not moved since the
    // last step, while the index listed the same fixtures, keeps what it found then, less
    // the pairs whose other side now moves (that side's query tests them). The result is
    // sorted by pair with one record per pair.
    void Collect(b2World& world, OverlapIndex& index, const PhysicsLayers& layers, const std::vector<b2Body*>& mobile,
                 const std::vector<b2Body*>& continuous, b2ContactFilter& filter, std::vector<ContactRecord>& out);

private:
    void OverlapPass(const OverlapIndex& index, const PhysicsLayers& layers, b2Body& body, b2ContactFilter& filter,
                     std::vector<ContactRecord>& out);
    void SweepPass(b2World& world, b2Body& body, b2ContactFilter& filter, std::vector<ContactRecord>& out);
    // A collider at rest: what it found last time, less the pairs whose other side moves.
    void HandOn(ColliderBinding& binding, std::vector<ContactRecord>& out) const;
    void MergePairs(std::vector<ContactRecord>& records);

    uint64_t _pass = 0;
    // Kept from step to step, so that merging allocates nothing once warm.
    struct SortKey {
        uint64_t serialA;
        uint64_t serialB;
        uint32_t index;
    };
    std::vector<SortKey> _order;
    std::vector<ContactRecord> _merged;
    uint64_t _indexChangesSeen = 0;
};

} // namespace engine
