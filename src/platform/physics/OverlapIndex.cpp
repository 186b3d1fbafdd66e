/*
 * Files the fixtures of enabled, non-dynamic bodies into one tree per layer. Insert and Remove
 * keep a binding's proxies parallel to its fixtures, while the counts and occupied bits let
 * queries skip empty layers.
 */
#include "platform/physics/OverlapIndex.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "platform/physics/Box2DAccess.h"
#include "platform/physics/ColliderBinding.h"

namespace engine {

b2AABB OverlapIndex::BoxOf(const b2Fixture& fixture)
{
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
    return box;
}

void OverlapIndex::Insert(ColliderBinding& cb)
{
    // Leaving first makes a repeated Insert safe from duplicates, and takes out a collider that no
    // longer qualifies.
    Remove(cb);
    if (!cb.body || cb.body->GetType() == b2_dynamicBody || !cb.body->IsEnabled() || cb.fixtures.empty()) return;
    auto layer = static_cast<size_t>(cb.layer);
    if (layer >= _trees.size()) return;
    for (b2Fixture* f : cb.fixtures) cb.proxies.push_back(_trees[layer].CreateProxy(BoxOf(*f), f));
    cb.indexedLayer = cb.layer;
    _counts[layer] += static_cast<int>(cb.proxies.size());
    _occupied |= 1u << layer;
    ++_changes;
}

void OverlapIndex::Remove(ColliderBinding& cb)
{
    if (cb.proxies.empty()) return;
    // The layer it was filed under, since cb.layer may already hold the new one.
    auto layer = static_cast<size_t>(cb.indexedLayer);
    for (int32_t proxy : cb.proxies) _trees[layer].DestroyProxy(proxy);
    _counts[layer] -= static_cast<int>(cb.proxies.size());
    if (_counts[layer] == 0) _occupied &= ~(1u << layer);
    cb.proxies.clear();
    cb.indexedLayer = -1;
    ++_changes;
}

void OverlapIndex::Follow(b2Body& body)
{
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        ColliderBinding& cb = box2d::BindingOf(f);
        // Proxy i belongs to fixture i, so the match finds this fixture's own proxy.
        for (size_t i = 0; i < cb.proxies.size() && i < cb.fixtures.size(); ++i)
            if (cb.fixtures[i] == f)
                _trees[static_cast<size_t>(cb.indexedLayer)].MoveProxy(cb.proxies[i], BoxOf(*f), b2Vec2(0.0f, 0.0f));
    }
}

} // namespace engine
