#pragma once
#include <unordered_map>

namespace engine {

class Component;
class GameObject;

// Copies the settings a component lists in Reflect, and re-points references that lead
// into a copied tree at the matching objects of the copy.
class SettingsCopier {
public:
    static void Copy(Component& from, Component& to);
    static void Remap(Component& component, const std::unordered_map<const GameObject*, GameObject*>& objects,
                      const std::unordered_map<const Component*, Component*>& components);
};

} // namespace engine
