#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace engine {

// The per-frame hooks a component type overrides; the frame loop calls only those. A type
// that is not registered may override any.
struct ComponentHooks {
    bool update = true;
    bool fixedUpdate = true;
    // Any of the collision or trigger callbacks.
    bool contacts = true;
};

// What the registry knows of one component type.
struct ComponentTypeEntry {
    using Factory = std::unique_ptr<Component> (*)();
    std::string name;
    Factory factory;
    ComponentHooks hooks;
    size_t size;
};

// Component types by the names the data uses, so templates can create them and copies
// can be made of the same type.
class ComponentRegistry {
public:
    using Factory = ComponentTypeEntry::Factory;
    using Hooks = ComponentHooks;

    static ComponentRegistry& Instance();

    template <class T>
    bool Register(std::string name)
    {
        using Collision = void (Component::*)(const Collision2D&);
        using Trigger = void (Component::*)(Collider2D&);
        Hooks hooks{!std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                    !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>,
                    !std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision> ||
                        !std::is_same_v<decltype(&T::OnCollisionStay2D), Collision> ||
                        !std::is_same_v<decltype(&T::OnCollisionExit2D), Collision> ||
                        !std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger> ||
                        !std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger> ||
                        !std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>};
        return Register(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); }, hooks, sizeof(T));
    }
    bool Register(std::string name, std::type_index type, Factory factory, Hooks hooks = {}, size_t size = 0);
    Hooks HooksOf(const Component& component) const;
    // The size of the component's type; 0 when not registered.
    size_t SizeOf(const Component& component) const;

    // Null when no type is registered by that name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // Null when the type of the given component is not registered.
    std::unique_ptr<Component> CreateSameType(const Component& like) const;
    // Empty when not registered.
    std::string NameOf(const Component& component) const;

private:
    using Type = ComponentTypeEntry;
    // Remembered by the component: copies and registrations by the thousand ask again.
    const Type* Find(const Component& component) const;

    std::unordered_map<std::string, Factory> _byName;
    std::unordered_map<std::type_index, Type> _types;
    // The types found so far by the address of their type information, which hashes
    // without reading the type's name; a miss looks the type up by its index.
    mutable std::unordered_map<const std::type_info*, const Type*> _byInfo;
};

} // namespace engine

// Registers a component type under its C++ name; place once in the type's .cpp file.
#define ENGINE_REGISTER_COMPONENT(Type) \
    static const bool Type##_isRegistered = ::engine::ComponentRegistry::Instance().Register<Type>(#Type)
