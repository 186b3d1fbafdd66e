/*
 * Keeps the tree of scene objects: a parent owns its children, a child holds a plain pointer back,
 * and an object is active in the hierarchy when its own flag and its parent's state both say so.
 * Activation changes and new components are reported to the bound runtime, which runs the
 * callbacks. Without a runtime only the stored state changes.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Runtime.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), _transform(*this) {}

GameObject::~GameObject()
{
    // Children first, then own components, so that no component outlives what it sits on.
    _children.clear();
    _components.clear();
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Without a runtime only the object's own flag is stored; the in-hierarchy flag is worked out
    // when the tree is put into a world.
    if (_runtime) RefreshActivation(ParentActiveInHierarchy());
}

bool GameObject::ParentActiveInHierarchy() const { return !_parent || _parent->_activeInHierarchy; }

void GameObject::RefreshActivation(bool parentActive)
{
    bool now = parentActive && _activeSelf;
    // An unchanged result cannot alter the descendants, so the walk ends here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (_runtime) _runtime->OnObjectActivationChanged(*this, now);
    // Callbacks may have changed the state or the children again; follow what is now true.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActivation(_activeInHierarchy);
}

void GameObject::SetHierarchyFlags(bool parentActive)
{
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto& child : _children) child->SetHierarchyFlags(_activeInHierarchy);
}

void GameObject::BindRuntime(Runtime* runtime)
{
    _runtime = runtime;
    for (auto& child : _children) child->BindRuntime(runtime);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    if (_runtime) _runtime->OnComponentAttached(c);
}

std::unique_ptr<GameObject> GameObject::DetachFromParent()
{
    // The caller receives ownership, so dropping the result destroys the whole subtree.
    if (!_parent) return _runtime ? _runtime->ReleaseRoot(*this) : nullptr;
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    _transform.ForgetWorld();
    return owned;
}

void GameObject::AddDetachedChild(std::unique_ptr<GameObject> child)
{
    // A refused child is destroyed on return, since the parameter owns it.
    if (_runtime || !child || child->_runtime) return;
    AdoptChild(std::move(child));
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index)
{
    child->_parent = this;
    child->_transform.ForgetWorld();
    // With three children, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(_children.size())) _children.push_back(std::move(child));
    else _children.insert(_children.begin() + index, std::move(child));
}

} // namespace engine
