#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Copies the settings a component lists in Reflect, re-pointing references that lead
// into a copied tree at the matching objects of the copy.
class SettingsCopier {
public:
    // Originals and their copies, sorted by original once every pair is in.
    template <class T>
    class Pairs {
    public:
        void Add(const T* original, T* copy) { _pairs.emplace_back(original, copy); }
        void Sort() { std::sort(_pairs.begin(), _pairs.end()); }
        void Clear() { _pairs.clear(); }
        // The copy of the original; null when it is not in the copied tree.
        T* Find(const T* original) const
        {
            auto it = std::lower_bound(_pairs.begin(), _pairs.end(), original,
                                       [](const std::pair<const T*, T*>& p, const T* o) { return p.first < o; });
            return it != _pairs.end() && it->first == original ? it->second : nullptr;
        }

    private:
        std::vector<std::pair<const T*, T*>> _pairs;
    };

    static void Copy(Component& from, Component& to, const Pairs<GameObject>& objects,
                     const Pairs<Component>& components);
};

} // namespace engine
