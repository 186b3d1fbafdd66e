/*
 * Keeps one program-wide table from names to factories and two from concrete types to names and
 * hooks. Making a component of the same type goes from the dynamic type to its name, and from
 * there to the factory.
 */
#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>

#include "platform/scene/Component.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance()
{
    // Built on first use, so registrations made by static initialisers in other source files find
    // it ready.
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Register(std::string name, std::type_index type, Factory factory, Hooks hooks)
{
    auto [it, added] = _byName.emplace(name, factory);
    // Repeating a name with the same factory is accepted, and emplace keeps the first entries.
    if (!added && it->second != factory) throw std::logic_error("component type registered twice: " + name);
    _names.emplace(type, std::move(name));
    _hooks.emplace(type, hooks);
    return true;
}

ComponentRegistry::Hooks ComponentRegistry::HooksOf(const Component& component) const
{
    auto it = _hooks.find(typeid(component));
    // An unregistered type counts as overriding both hooks, so neither is skipped.
    return it == _hooks.end() ? Hooks{} : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const
{
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second();
}

std::unique_ptr<Component> ComponentRegistry::CreateSameType(const Component& like) const
{
    auto it = _names.find(typeid(like));
    return it == _names.end() ? nullptr : Create(it->second);
}

std::string ComponentRegistry::NameOf(const Component& component) const
{
    auto it = _names.find(typeid(component));
    return it == _names.end() ? std::string() : it->second;
}

} // namespace engine
