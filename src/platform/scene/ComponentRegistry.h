#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace engine {

// Component types by the names the data uses, so templates can create them and copies
// can be made of the same type.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    static ComponentRegistry& Instance();

    template <class T>
    bool Register(std::string name)
    {
        return Register(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    bool Register(std::string name, std::type_index type, Factory factory);

    // Null when no type is registered by that name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // Null when the type of the given component is not registered.
    std::unique_ptr<Component> CreateSameType(const Component& like) const;
    // Empty when not registered.
    std::string NameOf(const Component& component) const;

private:
    std::unordered_map<std::string, Factory> _byName;
    std::unordered_map<std::type_index, std::string> _names;
};

} // namespace engine

// Registers a component type under its C++ name; place once in the type's .cpp file.
#define ENGINE_REGISTER_COMPONENT(Type) \
    static const bool Type##_isRegistered = ::engine::ComponentRegistry::Instance().Register<Type>(#Type)
