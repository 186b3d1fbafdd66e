#pragma once
#include <string_view>
#include <vector>

#include "platform/scene/Vector3.h"

namespace engine {

class GameObject;
class TransformObserver;

// Pose of a game object relative to its parent: position with depth, rotation in degrees
// about the screen axis (counter-clockwise), and scale. World values are derived from the
// parents' and kept until this transform, an ancestor or the parent link changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}

    GameObject& GetGameObject() const { return *_gameObject; }

    Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    // Local rotation folded into [0, 360).
    float GetLocalRotation() const;
    void SetLocalRotation(float degrees);
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 GetPosition() const;
    void SetPosition(Vector3 worldPosition);
    // World rotation folded into [0, 360).
    float GetRotation() const;
    void SetRotation(float worldDegrees);
    Vector3 GetLossyScale() const;
    // SetPosition then SetRotation, with one change for watchers instead of two.
    void SetPositionAndRotation(Vector3 worldPosition, float worldDegrees);

    void Translate(Vector2 worldDelta);
    void Rotate(float degrees);
    // The object's own axes in world space.
    Vector2 GetRight() const;
    Vector2 GetUp() const;

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    Transform* GetParent() const;
    // Keeps the world pose when asked, otherwise keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by a slash-separated path of names ("Turret/Muzzle").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped on every change of this transform or an ancestor; lets systems skip work.
    unsigned long long GetVersion() const { return _version; }
    // The observer hears of every later change of the world pose until removed.
    void AddObserver(TransformObserver& observer);
    void RemoveObserver(TransformObserver& observer);

private:
    friend class GameObject;
    friend class Runtime;
    void Touch();
    Vector3 LocalPositionFor(Vector3 worldPosition) const;
    // The parent link changed: the world values of the subtree are derived again.
    void ForgetWorld();
    const Transform& World() const;
    float WorldRotationRaw() const { return World()._worldRotation; }

    GameObject* _gameObject;
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    Vector3 _localScale = Vector3::One();
    unsigned long long _version = 0;
    // Derived from the locals and the parent's world values, with the same arithmetic as
    // a walk up the parents, so that cached and fresh values are the same to the bit.
    mutable Vector3 _worldPosition;
    mutable float _worldRotation = 0.0f;
    mutable Vector3 _worldScale = Vector3::One();
    mutable bool _worldStale = true;
    std::vector<TransformObserver*> _observers;
};

} // namespace engine
