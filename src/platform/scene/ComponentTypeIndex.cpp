/*
 * Answers searches by type from member counts kept per concrete type. Add and Remove keep the
 * counts, and Single links each searched type to the concrete types that convert to it. A link
 * needs one live component to test with, so a pair without a sample waits in the bucket's untested
 * list until Add brings one.
 */
#include "platform/scene/ComponentTypeIndex.h"

#include "platform/scene/Component.h"

namespace engine {

void ComponentTypeIndex::Add(Component& component)
{
    const std::type_info* type = &typeid(component);
    if (type != _lastType) {
        auto [it, added] = _byType.try_emplace(type);
        Bucket& bucket = it->second;
        if (added) {
            bucket.type = it->first;
            for (auto& [searched, matches] : _matches) bucket.untested.push_back(&matches);
        }
        _lastType = type;
        _lastBucket = &bucket;
    }
    Bucket& bucket = *_lastBucket;
    // One member answers for its whole type, so each waiting search is tested once, here, and then
    // dropped from the list.
    for (Matches* matches : bucket.untested)
        if (matches->converts(component)) matches->buckets.push_back(&bucket);
    bucket.untested.clear();
    ++bucket.count;
    bucket.known = &component;
    component._typeBucket = &bucket;
}

void ComponentTypeIndex::Remove(Component& component)
{
    Bucket* bucket = component._typeBucket;
    if (!bucket || bucket->count == 0) return;
    component._typeBucket = nullptr;
    --bucket->count;
    if (bucket->known == &component) bucket->known = nullptr;
}

Component* ComponentTypeIndex::Single(const std::type_info& wanted, Converts converts,
                                      const std::vector<Component*>& all, size_t& count)
{
    auto [it, added] = _matches.try_emplace(&wanted);
    Matches& matches = it->second;
    if (added) {
        matches.converts = converts;
        for (auto& [type, bucket] : _byType) {
            Component* sample = bucket.known;
            for (size_t i = 0; !sample && bucket.count > 0 && i < all.size(); ++i)
                if (all[i] && &typeid(*all[i]) == type) sample = all[i];
            if (!sample) bucket.untested.push_back(&matches);
            else if (converts(*sample)) matches.buckets.push_back(&bucket);
        }
    }
    count = 0;
    Bucket* single = nullptr;
    for (Bucket* bucket : matches.buckets) {
        count += bucket->count;
        if (count > 1) {
            count = 2;
            return nullptr;
        }
        if (bucket->count == 1) single = bucket;
    }
    if (!single) return nullptr;
    // Remove clears known when the remembered member leaves. Add A, then B, then remove B: count
    // is 1 and known is null, so A is found by walking the list, skipping its null slots.
    for (size_t i = 0; !single->known && i < all.size(); ++i)
        if (all[i] && &typeid(*all[i]) == single->type) single->known = all[i];
    return single->known;
}

} // namespace engine
