#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class Runtime;
} // namespace engine

// Reads a component's settings by the names the data uses, written as the self-tests write
// values: for comparing components that the checker knows only by their registered names.
class ComponentFieldText {
public:
    // The first component of an active object registered under the type name; null if none.
    static engine::Component* Find(const engine::Runtime& runtime, std::string_view typeName);
    // The field's value as text, one entry per element for a list; empty when the component
    // has no such field of a plain kind (bool, whole number, text).
    static std::optional<std::vector<std::string>> Read(engine::Component& component, std::string_view field);
};
