#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Runtime;
struct ComponentTypeEntry;
struct ComponentTypeBucket;

// A behaviour attached to a game object. The runtime calls the hooks below at the
// documented moments; inactive objects and disabled components get no per-frame calls.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    bool HasGameObject() const { return _gameObject != nullptr; }

    bool GetEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy of a running scene.
    bool IsActiveAndEnabled() const;

    // Settings by name, for data, copies and named operations. Call the base first.
    virtual void Reflect(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Starts a delayed routine owned by this component; it runs at once up to its first
    // wait. Returns 0 (and logs) when the object is inactive.
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

    // Calls a named operation from Reflect; false when this component has none by that name.
    bool InvokeOperation(std::string_view operation, std::string_view argument = {});
    // False when the type has none of the contact callbacks: contacts skip it.
    bool ReceivesContacts() const { return _receivesContacts; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class ComponentRegistry;
    friend class ComponentTypeIndex;

    GameObject* _gameObject = nullptr;
    // The registry's entry for this component's type, once looked up; null before.
    mutable const ComponentTypeEntry* _typeEntry = nullptr;
    // Its type's bucket in the world's count by type, while counted there.
    ComponentTypeBucket* _typeBucket = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _receivesContacts = true;
    size_t _runtimeIndex = static_cast<size_t>(-1);
    size_t _tickIndex = static_cast<size_t>(-1);
};

} // namespace engine
