#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/ComponentTypeIndex.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RuntimeSystem.h"
#include "platform/time/Clock.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace engine {

class Component;

// The running world: the objects of the loaded scene (and those kept across loads),
// the lifecycle dispatch, time, delayed routines and the frame loop. One is current at a
// time; tests make their own.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame: input, fixed steps, Start, Update, routines, animation, visibility,
    // drawing, end-of-frame routines, deferred destruction.
    void Frame();

    GameObject* CreateGameObject(std::string name = GameObject::DEFAULT_NAME, Transform* parent = nullptr);
    // Deep copy named "<name>(Clone)"; references inside the original point into the copy.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool instantiateInWorldSpace = false);
    GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation,
                            Transform* parent = nullptr);
    // Puts built trees into the world as roots; all exist before the first Awake.
    std::vector<GameObject*> AddRoots(std::vector<std::unique_ptr<GameObject>> roots);
    // Copies a tree without putting it into the world: for templates.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original);

    // Deferred to the end of the frame (or later by the delay, in scaled time).
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component, float delaySeconds = 0.0f);
    // Keeps a root object across scene changes.
    void DontDestroyOnLoad(GameObject* object);
    // Marks every object not kept across loads for destruction at the end of the frame.
    void DestroySceneObjects();
    // Tells the systems that a scene's objects have just replaced the last scene's.
    void SceneEntered();
    // Runs once the frame's destruction is done (scene changes happen there).
    void RunAtEndOfFrame(std::function<void()> action);
    // Tells every active component that the application gained or lost focus.
    void BroadcastApplicationFocus(bool focused);

    // Active objects only unless includeInactive. A name with '/' is a path from a root.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        size_t candidates = 0;
        if (Component* single = _byType.Single<T>(_components, candidates)) {
            const GameObject& o = single->GetGameObject();
            return includeInactive || (o.GetActiveSelf() && o.GetActiveInHierarchy()) ? dynamic_cast<T*>(single)
                                                                                      : nullptr;
        }
        if (candidates == 0) return nullptr;
        T* found = nullptr;
        VisitObjects(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitObjects(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& GetRoots() const { return _roots; }

    template <class T>
    T& GetSystem()
    {
        if (T* s = FindSystem<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddSystem(std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const
    {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void AddSystem(std::unique_ptr<RuntimeSystem> system);

    TimeState& GetTimeState() { return _time; }
    Clock& GetClock() { return *_clock; }
    RoutineScheduler& GetRoutines() { return _routines; }
    // Components of the world in creation order; for systems that must see them all.
    size_t GetComponentCount() const { return _components.size(); }

    // Hooks used by GameObject, Transform and Component.
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    void OnComponentAttached(Component& component);
    void OnObjectActivationChanged(GameObject& object, bool active);
    void OnComponentEnabledChanged(Component& component);

    // Runs one callback; a failure is logged, never thrown into the frame.
    template <class F>
    static void Guard(Component& c, F&& call)
    {
        try {
            call();
        } catch (const std::exception& e) {
            ReportFailure(c, e.what());
        }
    }

private:
    template <class F>
    void VisitObjects(bool includeInactive, F&& visit) const
    {
        for (auto& root : _roots)
            if (!root->VisitSubtree(includeInactive, visit)) return;
    }
    static void ReportFailure(Component& c, const char* what);
    void Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void BindTree(GameObject& root);
    void ActivateTrees(std::span<GameObject* const> roots);
    void AwakeAndEnable(Component& c);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void ProcessDestruction();
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void Register(Component& component);
    void Unregister(Component& component);
    std::unique_ptr<GameObject> TakeFromParent(GameObject& object);

    std::unique_ptr<Clock> _clock;
    TimeState _time;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _components;
    // The components whose type has an Update or a FixedUpdate, in creation order.
    struct Ticking {
        Component* component;
        bool update;
        bool fixedUpdate;
    };
    std::vector<Ticking> _ticking;
    std::vector<Ref<Component>> _pendingStart;
    // The objects whose activation callbacks are due, trees within trees stacked. Plain
    // pointers: objects are freed only at the end of a frame or with the runtime, never
    // from within a callback.
    std::vector<GameObject*> _activationOrder;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due = 0.0;
    };
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<std::function<void()>> _endOfFrameActions;
    std::vector<std::unique_ptr<RuntimeSystem>> _systems;
    Runtime* _previousCurrent;
    bool _componentsDirty = false;
    mutable ComponentTypeIndex _byType;
};

} // namespace engine
