/*
 * Maps component names to factories and component objects to their type's entry. Register fills
 * both tables; Create goes by name, while the other queries go through Find, which caches its
 * answer in the component and by type address.
 */
#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>

#include "platform/scene/Component.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance()
{
    // Built on first use, so registrations from static initialisers in other source files find it
    // ready.
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Register(std::string name, std::type_index type, Factory factory, Hooks hooks, size_t size)
{
    auto [it, added] = _byName.emplace(name, factory);
    // Repeating a name with the same factory is accepted; the existing entries then stay as they
    // are.
    if (!added && it->second != factory) throw std::logic_error("component type registered twice: " + name);
    _types.emplace(type, Type{std::move(name), factory, hooks, size});
    return true;
}

const ComponentRegistry::Type* ComponentRegistry::Find(const Component& component) const
{
    if (component._typeEntry) return component._typeEntry;
    // Gives the object's dynamic type, as Component has virtual methods.
    const std::type_info* info = &typeid(component);
    const Type* type = nullptr;
    if (auto known = _byInfo.find(info); known != _byInfo.end()) {
        type = known->second;
    } else if (auto it = _types.find(*info); it != _types.end()) {
        // Entries of the map keep their place as it grows, so a found type stays valid.
        type = &it->second;
        _byInfo.emplace(info, type);
    }
    // An unregistered type stores null, so the next call searches again and can find a later
    // registration.
    component._typeEntry = type;
    return type;
}

ComponentRegistry::Hooks ComponentRegistry::HooksOf(const Component& component) const
{
    const Type* type = Find(component);
    // The defaults are all true, so an unregistered type misses no calls.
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
    if (!type) return nullptr;
    std::unique_ptr<Component> made = type->factory();
    // Spares the new component its own lookup. Only the type is shared; no settings are copied
    // here.
    made->_typeEntry = type;
    return made;
}

std::string ComponentRegistry::NameOf(const Component& component) const
{
    const Type* type = Find(component);
    return type ? type->name : std::string();
}

} // namespace engine
