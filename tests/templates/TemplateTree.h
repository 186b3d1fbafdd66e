/*
 * Read-only searches by name, predicate or component over an object and what lies below it. All
 * walks the tree, and Find, Where and With filter the list it returns. The results are plain
 * pointers into the tree and own nothing, so the tree must outlive them.
 */
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

// Small queries over a template's object tree.
namespace tree {

inline bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Looks at direct children only. The first match wins when names repeat; null means none matched.
inline const engine::GameObject* Child(const engine::GameObject& o, std::string_view name)
{
    for (auto& c : o.GetChildren())
        if (c->name == name) return c.get();
    return nullptr;
}

// The object and every descendant, active or not.
inline std::vector<const engine::GameObject*> All(const engine::GameObject& root)
{
    std::vector<const engine::GameObject*> out;
    root.VisitSubtree(true, [&](const engine::GameObject& o) {
        out.push_back(&o);
        return true;
    });
    return out;
}

// The root itself is a candidate too, unlike in Child, and the first match in visiting order is
// returned.
inline const engine::GameObject* Find(const engine::GameObject& root, std::string_view name)
{
    for (const engine::GameObject* o : All(root))
        if (o->name == name) return o;
    return nullptr;
}

inline std::vector<const engine::GameObject*> Where(const engine::GameObject& root,
                                                     const std::function<bool(const engine::GameObject&)>& test)
{
    std::vector<const engine::GameObject*> out;
    for (const engine::GameObject* o : All(root))
        if (test(*o)) out.push_back(o);
    return out;
}

template <class T>
std::vector<const engine::GameObject*> With(const engine::GameObject& root)
{
    return Where(root, [](const engine::GameObject& o) { return o.GetComponent<T>() != nullptr; });
}

} // namespace tree
