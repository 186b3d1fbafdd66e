#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace engine {

class Runtime;

// A node of the scene: name, tag, activation, a transform, ordered children it owns,
// and components. Objects outside any runtime (templates) get no callbacks.
class GameObject final : public Object {
public:
    static constexpr const char* DEFAULT_NAME = "New Game Object";
    static constexpr const char* UNTAGGED = "Untagged";

    explicit GameObject(std::string objectName = DEFAULT_NAME);
    ~GameObject() override;

    std::string name;
    std::string tag = UNTAGGED;
    int layer = 0;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Runtime* GetRuntime() const { return _runtime; }

    bool GetActiveSelf() const { return _activeSelf; }
    bool GetActiveInHierarchy() const { return _runtime && _activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Marked for destruction at the end of the frame.
    bool IsDestroying() const { return _destroying; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    void AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const
    {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return _components; }

    // Builds trees outside the world (templates); ignored for objects in a runtime.
    void AddDetachedChild(std::unique_ptr<GameObject> child);

    GameObject* GetParent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& GetChildren() const { return _children; }

    // Walks this object and its descendants depth-first while the visitor returns true.
    // Inactive objects (and their subtrees) are skipped unless includeInactive.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const
    {
        if (!includeInactive && !(_activeSelf && (!_runtime || _activeInHierarchy))) return true;
        if (!visit(*this)) return false;
        for (auto& child : _children)
            if (!child->VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Transform;
    friend class Runtime;
    friend class Component;

    void RefreshActivation(bool parentActive);
    // Sets the in-hierarchy flags of the subtree without any callback.
    void SetHierarchyFlags(bool parentActive);
    bool ParentActiveInHierarchy() const;
    void BindRuntime(Runtime* runtime);
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    Transform _transform;
    Runtime* _runtime = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    bool _persistent = false;
};

} // namespace engine
