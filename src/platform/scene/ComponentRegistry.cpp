#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>

#include "platform/scene/Component.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Register(std::string name, std::type_index type, Factory factory, Hooks hooks, size_t size)
{
    auto [it, added] = _byName.emplace(name, factory);
    if (!added && it->second != factory) throw std::logic_error("component type registered twice: " + name);
    _types.emplace(type, Type{std::move(name), factory, hooks, size});
    return true;
}

const ComponentRegistry::Type* ComponentRegistry::Find(const Component& component) const
{
    const std::type_info* info = &typeid(component);
    if (auto known = _byInfo.find(info); known != _byInfo.end()) return known->second;
    auto it = _types.find(*info);
    const Type* type = it == _types.end() ? nullptr : &it->second;
    // Entries of the map keep their place as it grows, so a found type stays valid.
    if (type) _byInfo.emplace(info, type);
    return type;
}

ComponentRegistry::Hooks ComponentRegistry::HooksOf(const Component& component) const
{
    const Type* type = Find(component);
    return type ? type->hooks : Hooks{};
}

size_t ComponentRegistry::SizeOf(const Component& component) const
{
    const Type* type = Find(component);
    return type ? type->size : 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const
{
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second();
}

std::unique_ptr<Component> ComponentRegistry::CreateSameType(const Component& like) const
{
    const Type* type = Find(like);
    return type ? type->factory() : nullptr;
}

std::string ComponentRegistry::NameOf(const Component& component) const
{
    const Type* type = Find(component);
    return type ? type->name : std::string();
}

} // namespace engine
