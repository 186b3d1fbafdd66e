/*
 * Keeps a local pose as the source of truth and derives the world pose from it on demand. Setters
 * write locals and then mark the whole subtree stale, telling observers on the way down; the next
 * world read climbs to the nearest fresh ancestor and fills the caches on the way back. World
 * setters convert into the parent's space first and end in the same path. The hierarchy itself
 * lives in the game objects, so reparenting and reordering move ownership of the object between
 * child lists or the runtime's roots.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Mathf.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/TransformObserver.h"

namespace engine {

namespace {
// Applies a parent's scale, rotation and position to a local point.
Vector2 Compose(Vector2 local, Vector2 scale, float rotation, Vector2 offset)
{
    // Scale comes before rotation, so it acts along the parent's own axes. With scale 2, rotation
    // 90 and offset (10, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    return Vector2{local.x * scale.x, local.y * scale.y}.Rotated(rotation) + offset;
}
} // namespace

// Visits the subtree even where it is already stale, since versions and observers must follow
// every change. The flag is set before the observers run, so one that reads this pose gets the new
// values. Observers must not be added to or removed from this transform during the call, as that
// would upset the loop.
void Transform::Touch()
{
    ++_version;
    _worldStale = true;
    for (TransformObserver* o : _observers) o->OnTransformChanged(*this);
    for (auto& child : _gameObject->_children) child->_transform.Touch();
}

// Does the same walk as Touch but leaves the versions alone.
void Transform::ForgetWorld()
{
    _worldStale = true;
    for (TransformObserver* o : _observers) o->OnTransformChanged(*this);
    for (auto& child : _gameObject->_children) child->_transform.ForgetWorld();
}

void Transform::AddObserver(TransformObserver& observer)
{
    // A second registration is ignored, so one removal is enough. The pointer is not owned: an
    // observer has to be removed before it is destroyed.
    if (std::find(_observers.begin(), _observers.end(), &observer) == _observers.end()) _observers.push_back(&observer);
}

void Transform::RemoveObserver(TransformObserver& observer) { std::erase(_observers, &observer); }

// A fresh transform has fresh ancestors, because filling this cache fills the parent's first. Even
// const getters may write here.
const Transform& Transform::World() const
{
    if (!_worldStale) return *this;
    if (const Transform* parent = GetParent()) {
        const Transform& p = parent->World();
        Vector3 ps = p._worldScale;
        Vector2 xy = Compose(_localPosition.XY(), ps.XY(), p._worldRotation, p._worldPosition.XY());
        _worldPosition = {xy.x, xy.y, p._worldPosition.z + _localPosition.z * ps.z};
        // The sum is not folded: 350 under a parent at 20 is kept as 370, and GetRotation reports
        // 10.
        _worldRotation = p._worldRotation + _localRotation;
        _worldScale = {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldStale = false;
    return *this;
}

void Transform::SetLocalPosition(Vector3 p)
{
    _localPosition = p;
    Touch();
}

float Transform::GetLocalRotation() const { return Mathf::Repeat360(_localRotation); }

void Transform::SetLocalRotation(float degrees)
{
    _localRotation = degrees;
    Touch();
}

void Transform::SetLocalScale(Vector3 s)
{
    _localScale = s;
    Touch();
}

Vector3 Transform::GetPosition() const { return World()._worldPosition; }

// Undoes Compose in reverse order: subtract, rotate back, divide. In the example there, (10, 2)
// gives (0, 2), then (2, 0), then (1, 0). An axis the parent scales to zero has no inverse and
// yields 0.
Vector3 Transform::LocalPositionFor(Vector3 world) const
{
    Transform* parent = GetParent();
    if (!parent) return world;
    Vector3 pp = parent->GetPosition();
    Vector3 ps = parent->GetLossyScale();
    Vector2 d = (world.XY() - pp.XY()).Rotated(-parent->WorldRotationRaw());
    float z = ps.z != 0.0f ? (world.z - pp.z) / ps.z : 0.0f;
    return {ps.x != 0.0f ? d.x / ps.x : 0.0f, ps.y != 0.0f ? d.y / ps.y : 0.0f, z};
}

void Transform::SetPosition(Vector3 world) { SetLocalPosition(LocalPositionFor(world)); }

void Transform::SetPositionAndRotation(Vector3 worldPosition, float worldDegrees)
{
    // The parent's pose, which both depend on, is the same before and after either.
    Transform* parent = GetParent();
    _localPosition = LocalPositionFor(worldPosition);
    _localRotation = parent ? worldDegrees - parent->WorldRotationRaw() : worldDegrees;
    Touch();
}

float Transform::GetRotation() const { return Mathf::Repeat360(WorldRotationRaw()); }

void Transform::SetRotation(float worldDegrees)
{
    Transform* parent = GetParent();
    // Uses the parent's unfolded rotation, the one World adds back: for a target of 20 under 370,
    // the local value is -350 and the sum is 20 again.
    SetLocalRotation(parent ? worldDegrees - parent->WorldRotationRaw() : worldDegrees);
}

Vector3 Transform::GetLossyScale() const { return World()._worldScale; }

void Transform::Translate(Vector2 worldDelta)
{
    // Going through world space keeps the parent's rotation and scale from bending the delta.
    Vector3 p = GetPosition();
    SetPosition({p.x + worldDelta.x, p.y + worldDelta.y, p.z});
}

void Transform::Rotate(float degrees) { SetLocalRotation(_localRotation + degrees); }

Vector2 Transform::GetRight() const { return Vector2{1.0f, 0.0f}.Rotated(WorldRotationRaw()); }
Vector2 Transform::GetUp() const { return Vector2{0.0f, 1.0f}.Rotated(WorldRotationRaw()); }

Vector2 Transform::TransformPoint(Vector2 local) const
{
    Vector3 s = GetLossyScale();
    return Compose(local, s.XY(), WorldRotationRaw(), GetPosition().XY());
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const
{
    Vector3 s = GetLossyScale();
    Vector2 d = (world - GetPosition().XY()).Rotated(-WorldRotationRaw());
    return {s.x != 0.0f ? d.x / s.x : 0.0f, s.y != 0.0f ? d.y / s.y : 0.0f};
}

Transform* Transform::GetParent() const
{
    GameObject* p = _gameObject->_parent;
    return p ? &p->_transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == GetParent()) return;
    for (Transform* t = parent; t; t = t->GetParent())
        if (t == this) return; // never into its own subtree
    // The world pose has to be read before detaching, while the old parents still determine it.
    Vector3 position = GetPosition();
    float rotation = WorldRotationRaw();
    Vector3 scale = GetLossyScale();

    GameObject& self = *_gameObject;
    if (parent && parent->_gameObject->_runtime != self._runtime) return;
    // Only the owner changes; the object stays at its address, so self and this remain valid
    // throughout.
    std::unique_ptr<GameObject> owned = self.DetachFromParent();
    if (!owned) return;
    if (parent) parent->_gameObject->AdoptChild(std::move(owned));
    else self._runtime->AdoptRoot(std::move(owned));
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is zero, the world scale is taken as the local one.
        Vector3 ps = parent ? parent->GetLossyScale() : Vector3::One();
        SetLocalScale({ps.x != 0.0f ? scale.x / ps.x : scale.x, ps.y != 0.0f ? scale.y / ps.y : scale.y,
                       ps.z != 0.0f ? scale.z / ps.z : scale.z});
    }
    // Needed when the local values are kept: no setter has run, yet the new parent changes the
    // world pose.
    Touch();
    // Comes last, so that whatever activation triggers finds the new parent and pose in place.
    self.RefreshActivation(self.ParentActiveInHierarchy());
}

int Transform::GetChildCount() const { return static_cast<int>(_gameObject->_children.size()); }

Transform* Transform::GetChild(int index) const
{
    auto& children = _gameObject->_children;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<size_t>(index)]->_transform;
}

// Searches the parent's list, so the cost grows with the siblings. A root answers 0 wherever it
// stands among the roots.
int Transform::GetSiblingIndex() const
{
    GameObject* p = _gameObject->_parent;
    if (!p) return 0;
    for (size_t i = 0; i < p->_children.size(); ++i)
        if (p->_children[i].get() == _gameObject) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    // Remembered before detaching, since the object is handed back to this same parent. Roots are
    // left where they are.
    GameObject* p = _gameObject->_parent;
    if (!p) return;
    std::unique_ptr<GameObject> owned = _gameObject->DetachFromParent();
    p->AdoptChild(std::move(owned), index);
}

// Takes the first child that matches each part and never backtracks: with two children named
// "Turret", "Turret/Muzzle" searches only the first. An empty path returns this transform, and
// inactive children count too.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->_gameObject->_children)
            if (child->name == part) {
                next = &child->_transform;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->GetParent())
        if (t == &ancestor) return true;
    return false;
}

} // namespace engine
