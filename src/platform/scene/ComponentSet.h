#pragma once
#include <unordered_map>
#include <vector>

#include "platform/scene/Ref.h"

namespace engine {

// The components of one kind that a system visits every frame. Removal takes constant
// time (the last entry fills the gap), so tearing down a level of thousands of objects
// stays linear; the order of the entries is therefore not the order of adding.
template <class T>
class ComponentSet {
public:
    void Add(T& component)
    {
        if (_indexOf.count(&component)) return;
        _indexOf[&component] = _items.size();
        _items.emplace_back(&component);
    }
    void Remove(T& component)
    {
        auto it = _indexOf.find(&component);
        if (it == _indexOf.end()) return;
        size_t index = it->second;
        _indexOf.erase(it);
        if (index + 1 != _items.size()) {
            _items[index] = std::move(_items.back());
            if (T* moved = _items[index].Get()) _indexOf[moved] = index;
        }
        _items.pop_back();
    }
    const std::vector<Ref<T>>& Items() const { return _items; }
    // Where the component stands in Items(); the size when it is not in the set.
    size_t IndexOf(const T& component) const
    {
        auto it = _indexOf.find(&component);
        return it == _indexOf.end() ? _items.size() : it->second;
    }

private:
    std::vector<Ref<T>> _items;
    std::unordered_map<const T*, size_t> _indexOf;
};

} // namespace engine
