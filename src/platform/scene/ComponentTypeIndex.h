#pragma once
#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct ComponentTypeBucket;

// How many components of each concrete type the world holds, so that a search by type
// with at most one candidate (the managers every object looks up when it is created) needs
// no walk over the whole world. Counting keeps adding and removing cheap: the one member
// of a type is remembered, or looked up in the world's list when it went.
class ComponentTypeIndex {
    friend struct ComponentTypeBucket;

public:
    void Add(Component& component);
    void Remove(Component& component);

    // The only component of `all` convertible to T, or null with `count` 0 (none) or
    // 2 (several).
    template <class T>
    Component* Single(const std::vector<Component*>& all, size_t& count)
    {
        return Single(typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }, all, count);
    }

private:
    using Converts = bool (*)(Component&);
    using Bucket = ComponentTypeBucket;
    // The concrete types whose components convert to one searched type.
    struct Matches {
        Converts converts = nullptr;
        std::vector<Bucket*> buckets;
    };
    Component* Single(const std::type_info& wanted, Converts converts, const std::vector<Component*>& all,
                      size_t& count);

    // Keyed by the type's descriptor (one per type in a program). Node-based maps: the
    // pointers between them stay valid.
    std::unordered_map<const std::type_info*, Bucket> _byType;
    std::unordered_map<const std::type_info*, Matches> _matches;
    // Components come in runs of one type (the copies of a template): the last bucket.
    const std::type_info* _lastType = nullptr;
    Bucket* _lastBucket = nullptr;
};

// The components of one concrete type in a world. A component keeps a pointer to its
// bucket while it is counted, so that leaving needs no search.
struct ComponentTypeBucket {
    const std::type_info* type = nullptr;
    size_t count = 0;
    Component* known = nullptr; // a live member, or null
    // Searched types not yet tested against this type: it had no member to test with.
    std::vector<ComponentTypeIndex::Matches*> untested;
};

} // namespace engine
