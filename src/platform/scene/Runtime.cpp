/*
 * Runs a world of game objects: it owns the root objects, drives the frame, and carries components
 * from creation through their callbacks to destruction. New trees are first adopted and
 * registered, then activated, so callbacks see a complete tree. Start waits for the next RunStarts
 * pass, and Destroy only queues until ProcessDestruction near the end of the frame. Loops over
 * components meet null slots, because a component that leaves is blanked in the lists and the gaps
 * are closed later.
 */
#include "platform/scene/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/app/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SettingsCopier.h"

namespace engine {

namespace {
Runtime* currentRuntime = nullptr;
// Bounds the catching up after a slow frame, so that costly fixed steps cannot pile up ever more
// steps for the frames after.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 5;
// Callbacks run by a destruction may queue further ones. The bound ends a chain that keeps feeding
// itself; what is left stays queued for the next frame.
constexpr int MAX_DESTRUCTION_ROUNDS = 16;
} // namespace

// The runtime that was current is remembered before this one takes its place, so runtimes can nest
// and the destructor can hand the role back.
Runtime::Runtime(std::unique_ptr<Clock> clock) : _clock(std::move(clock)), _previousCurrent(currentRuntime)
{
    currentRuntime = this;
}

Runtime::~Runtime()
{
    // Systems may reach into objects while they go; take the objects down first.
    for (auto& root : _roots) TearDown(*root);
    _roots.clear();
    _components.clear();
    _ticking.clear();
    _systems.clear();
    // Only the runtime that is still current gives the role back; if a later one has taken over,
    // it stays in place.
    if (currentRuntime == this) currentRuntime = _previousCurrent;
}

Runtime& Runtime::Current()
{
    if (!currentRuntime) throw std::logic_error("no runtime is running");
    return *currentRuntime;
}

bool Runtime::HasCurrent() { return currentRuntime != nullptr; }

void Runtime::AddSystem(std::unique_ptr<RuntimeSystem> system) { _systems.push_back(std::move(system)); }

void Runtime::ReportFailure(Component& c, const char* what)
{
    std::string objectName = c.HasGameObject() ? c.GetGameObject().name : std::string("?");
    Log::Error(std::string("Exception in '") + objectName + "': " + what);
}

// ---------------------------------------------------------------- frame

void Runtime::Frame()
{
    // The order matters. Starts run again after the fixed steps so that components created there
    // can have their first Update in this frame, since RunUpdates passes over those not started.
    // Routines tick once after the updates and once after drawing, and destruction comes after
    // both, so objects destroyed during the frame remain usable until then.
    _time.BeginFrame(*_clock);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->BeginFrame();
    RunStarts();
    RunFixedSteps();
    RunStarts();
    RunUpdates();
    _routines.Tick(_time, false);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->Animate();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->UpdateVisibility();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->Draw();
    _routines.Tick(_time, true);
    ProcessDestruction();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndFrame();
}

void Runtime::RunStarts()
{
    // Starts may create objects whose components start in the same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so Start runs once even if it fails or the component is listed
        // twice.
        c->_started = true;
        Guard(*c, [c] { c->Start(); });
    }
    // Components that were inactive or disabled stay listed and are tried again in later passes.
    std::erase_if(_pendingStart, [](const Ref<Component>& r) { return !r || r->_started; });
}

void Runtime::RunFixedSteps()
{
    int steps = 0;
    // The time scale is tested on each turn, so a callback that sets it to zero stops the
    // remaining steps of this frame.
    while (_time.fixedAccumulator >= Time::FIXED_DELTA_TIME && _time.timeScale > 0.0f) {
        // With seven steps due, five run; the sixth turn sets the accumulator to zero and the last
        // two are dropped, so the game slows down instead of falling further behind.
        if (++steps > MAX_FIXED_STEPS_PER_FRAME) {
            _time.fixedAccumulator = 0.0;
            break;
        }
        _time.fixedAccumulator -= Time::FIXED_DELTA_TIME;
        _time.inFixedStep = true;
        // Components registered during the step lie beyond this count and are first considered in
        // the next step. Those that leave become null, which the test below skips.
        size_t count = _ticking.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = _ticking[i].component;
            if (c && _ticking[i].fixedUpdate && c->_started && c->IsActiveAndEnabled())
                Guard(*c, [c] { c->FixedUpdate(); });
        }
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep();
        _time.inFixedStep = false;
    }
}

void Runtime::RunUpdates()
{
    size_t count = _ticking.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _ticking[i].component;
        if (c && _ticking[i].update && c->_started && c->IsActiveAndEnabled()) Guard(*c, [c] { c->Update(); });
    }
}

// ---------------------------------------------------------------- creation

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent)
{
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    Adopt(std::move(object), parent);
    ActivateTrees({&raw, 1});
    return raw;
}

// Works in two passes: the first builds the objects and components and notes which copy belongs to
// which original, the second copies the settings. The result belongs to no runtime and has had no
// callbacks; the caller must adopt and activate it.
std::unique_ptr<GameObject> Runtime::CloneTree(const GameObject& original)
{
    // Copies are made by the thousand while a level loads: their pair lists are kept and
    // reused. A copy made from within a copy (a component's constructor or settings) gets
    // lists of its own.
    struct Lists {
        SettingsCopier::Pairs<GameObject> objects;
        SettingsCopier::Pairs<Component> components;
        std::vector<std::pair<Component*, Component*>> copies;
        bool busy = false;
    };
    static Lists kept;
    Lists own;
    Lists& lists = kept.busy ? own : kept;
    lists.busy = true;
    // Empties the lists on the way out, also when a copy throws. Otherwise the kept lists would
    // stay busy and hold pointers to objects that are gone.
    struct Release {
        Lists& lists;
        ~Release()
        {
            lists.objects.Clear();
            lists.components.Clear();
            lists.copies.clear();
            lists.busy = false;
        }
    } release{lists};
    auto& objects = lists.objects;
    auto& components = lists.components;
    auto& copies = lists.copies;

    auto copyNode = [&](auto& self, const GameObject& from) -> std::unique_ptr<GameObject> {
        auto to = std::make_unique<GameObject>(from.name);
        to->tag = from.tag;
        to->layer = from.layer;
        to->_activeSelf = from._activeSelf;
        to->_transform._localPosition = from._transform._localPosition;
        to->_transform._localRotation = from._transform._localRotation;
        to->_transform._localScale = from._transform._localScale;
        objects.Add(&from, to.get());
        for (auto& c : from._components) {
            std::unique_ptr<Component> copy = ComponentRegistry::Instance().CreateSameType(*c);
            if (!copy) throw std::logic_error("cannot copy a component of an unregistered type on '" + from.name + "'");
            copy->_enabled = c->_enabled;
            // Set directly rather than through AttachComponent, and the component is not
            // registered here: BindTree does that once the whole tree is adopted.
            copy->_gameObject = to.get();
            components.Add(c.get(), copy.get());
            copies.emplace_back(c.get(), copy.get());
            to->_components.push_back(std::move(copy));
        }
        for (auto& child : from._children) to->AdoptChild(self(self, *child));
        return to;
    };
    std::unique_ptr<GameObject> root = copyNode(copyNode, original);
    objects.Sort();
    components.Sort();
    // Only now do the pair lists cover the whole tree, so a setting that refers to a later sibling
    // or to a child can be matched with its copy.
    for (auto& [from, to] : copies) SettingsCopier::Copy(*from, *to, objects, components);
    return root;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace)
{
    std::unique_ptr<GameObject> copy = CloneTree(original);
    copy->name = original.name + "(Clone)";
    GameObject* raw = copy.get();
    // The copy carries the local values of the original, which would mean another place under a
    // new parent. World position and rotation are therefore set again after adoption; the scale
    // stays local. Without the flag the local values are kept as they are.
    if (parent && instantiateInWorldSpace) {
        Vector3 position = original.GetTransform().GetPosition();
        float rotation = original.GetTransform().GetRotation();
        Adopt(std::move(copy), parent);
        raw->GetTransform().SetPosition(position);
        raw->GetTransform().SetRotation(rotation);
    } else {
        Adopt(std::move(copy), parent);
    }
    // Activation comes last, so that Awake already sees the final name, parent and position.
    ActivateTrees({&raw, 1});
    return raw;
}

GameObject* Runtime::Instantiate(const GameObject& original, Vector3 position, float rotation, Transform* parent)
{
    std::unique_ptr<GameObject> copy = CloneTree(original);
    copy->name = original.name + "(Clone)";
    GameObject* raw = copy.get();
    Adopt(std::move(copy), parent);
    raw->GetTransform().SetPosition(position);
    raw->GetTransform().SetRotation(rotation);
    ActivateTrees({&raw, 1});
    return raw;
}

void Runtime::Adopt(std::unique_ptr<GameObject> object, Transform* parent)
{
    GameObject& raw = *object;
    // A parent outside this runtime, such as a template, is ignored and the object becomes a root.
    if (parent && parent->GetGameObject().GetRuntime() == this) parent->GetGameObject().AdoptChild(std::move(object));
    else AdoptRoot(std::move(object));
    BindTree(raw);
}

void Runtime::AdoptRoot(std::unique_ptr<GameObject> object)
{
    object->_parent = nullptr;
    _roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Runtime::ReleaseRoot(GameObject& object)
{
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &object; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

void Runtime::BindTree(GameObject& root)
{
    root.BindRuntime(this);
    // Inactive objects are included: their components are registered now, although their callbacks
    // wait until the object is activated.
    root.VisitSubtree(true, [&](const GameObject& o) {
        for (auto& c : o._components) Register(*c);
        return true;
    });
}

void Runtime::ActivateTrees(std::span<GameObject* const> roots)
{
    // Every object of the trees counts as active before the first callback, so that
    // Awake can find the others; then the callbacks run in hierarchy order. Trees made
    // by those callbacks list theirs after these, and take them off again.
    const size_t first = _activationOrder.size();
    for (GameObject* root : roots) {
        root->SetHierarchyFlags(root->ParentActiveInHierarchy());
        root->VisitSubtree(false, [&](const GameObject& o) {
            _activationOrder.emplace_back(const_cast<GameObject*>(&o));
            return true;
        });
    }
    const size_t end = _activationOrder.size();
    // The flag is tested again because an earlier callback may have switched this object off. The
    // loop goes by index since nested calls can make the list grow and move.
    for (size_t i = first; i < end; ++i)
        if (GameObject* o = _activationOrder[i]; o->_activeInHierarchy) OnObjectActivationChanged(*o, true);
    _activationOrder.resize(first);
}

std::vector<GameObject*> Runtime::AddRoots(std::vector<std::unique_ptr<GameObject>> roots)
{
    std::vector<GameObject*> raw;
    for (auto& r : roots) {
        raw.push_back(r.get());
        Adopt(std::move(r), nullptr);
    }
    // All roots are adopted before any is activated, so Awake in the first can already find
    // objects of the last.
    ActivateTrees(raw);
    return raw;
}

void Runtime::Register(Component& c)
{
    _byType.Add(c);
    // The component remembers its own slot, so Unregister can blank it without a search.
    c._runtimeIndex = _components.size();
    _components.push_back(&c);
    ComponentRegistry::Hooks hooks = ComponentRegistry::Instance().HooksOf(c);
    c._receivesContacts = hooks.contacts;
    // Components with neither hook stay out of the ticking list, so the update loops never touch
    // them.
    if (!hooks.update && !hooks.fixedUpdate) return;
    c._tickIndex = _ticking.size();
    _ticking.push_back({&c, hooks.update, hooks.fixedUpdate});
}

void Runtime::OnComponentAttached(Component& c)
{
    Register(c);
    // On an inactive object the component is only registered; Awake follows when the object is
    // activated.
    if (c._gameObject->GetActiveInHierarchy()) AwakeAndEnable(c);
}

void Runtime::AwakeAndEnable(Component& c)
{
    // Awake does not depend on the component being enabled, only on its object being active. The
    // entry for Start is made before the call, so a component that creates others in Awake starts
    // ahead of them.
    if (!c._awoken) {
        c._awoken = true;
        _pendingStart.emplace_back(&c);
        Guard(c, [&c] { c.Awake(); });
    }
    // Tested after Awake, which may have disabled the component or its object. The flag pairs each
    // OnEnable with one OnDisable, however often activation is reported.
    if (c._enabled && !c._enableCalled && c._gameObject->GetActiveInHierarchy()) {
        c._enableCalled = true;
        Guard(c, [&c] { c.OnEnable(); });
    }
}

void Runtime::OnObjectActivationChanged(GameObject& object, bool active)
{
    auto& components = object._components;
    // Goes by index with the size read anew, because a callback may attach components to this same
    // object.
    for (size_t i = 0; i < components.size(); ++i) {
        if (object._activeInHierarchy != active) return; // a callback turned it back
        Component& c = *components[i];
        if (active) {
            AwakeAndEnable(c);
        } else {
            // Deactivating the object ends the routines of its components, even of disabled ones.
            // Disabling just the component, in OnComponentEnabledChanged, leaves them running.
            _routines.StopAll(c);
            if (c._enableCalled) {
                c._enableCalled = false;
                Guard(c, [&c] { c.OnDisable(); });
            }
        }
    }
}

void Runtime::OnComponentEnabledChanged(Component& c)
{
    if (!c._gameObject->GetActiveInHierarchy()) return;
    if (c._enabled) {
        AwakeAndEnable(c);
        // The component may now be listed twice; RunStarts skips the second entry because the
        // first has set the started flag.
        if (!c._started) _pendingStart.emplace_back(&c);
    } else if (c._enableCalled) {
        c._enableCalled = false;
        Guard(c, [&c] { c.OnDisable(); });
    }
}

// ---------------------------------------------------------------- destruction

void Runtime::Destroy(GameObject* object, float delaySeconds)
{
    if (!object || object->_runtime != this) return;
    // Called at game time 10 with a delay of 2, this falls due at 12 and is carried out by the
    // first frame whose time reaches that. A negative delay counts as zero.
    _pendingDestroy.push_back({object, nullptr, _time.gameTime + std::max(0.0f, delaySeconds)});
}

void Runtime::Destroy(Component* component, float delaySeconds)
{
    if (!component || !component->HasGameObject() || component->GetGameObject()._runtime != this) return;
    _pendingDestroy.push_back({nullptr, component, _time.gameTime + std::max(0.0f, delaySeconds)});
}

void Runtime::DontDestroyOnLoad(GameObject* object)
{
    if (!object) return;
    // The mark goes on the root, the only place DestroySceneObjects looks, so the whole tree
    // around the object survives.
    GameObject* root = object;
    while (root->_parent) root = root->_parent;
    root->_persistent = true;
}

void Runtime::SceneEntered()
{
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->SceneEntered();
}

void Runtime::DestroySceneObjects()
{
    // Destroy only queues, so the list of roots does not change during this loop.
    for (auto& root : _roots)
        if (!root->_persistent) Destroy(root.get());
}

void Runtime::BroadcastApplicationFocus(bool focused)
{
    size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->IsActiveAndEnabled()) Guard(*c, [c, focused] { c->OnApplicationFocus(focused); });
    }
}

void Runtime::RunAtEndOfFrame(std::function<void()> action) { _endOfFrameActions.push_back(std::move(action)); }

void Runtime::ProcessDestruction()
{
    for (int round = 0; round < MAX_DESTRUCTION_ROUNDS; ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        // Splitting the queue first lets callbacks call Destroy freely: their requests go into the
        // new queue, and those already due are handled in the next round.
        for (auto& p : _pendingDestroy) (p.due <= _time.gameTime ? due : later).push_back(std::move(p));
        _pendingDestroy = std::move(later);
        if (due.empty()) break;
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->DestructionStarting();
        for (auto& p : due) {
            // An object queued twice, or below one already torn down in this round, carries the
            // mark and is skipped.
            if (GameObject* o = p.object.Get(); o && !o->_destroying) {
                o->_destroying = true;
                TearDown(*o);
            } else if (Component* c = p.component.Get()) {
                TearDown(*c);
            }
        }
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->DestructionTornDown();
        // Memory is freed only after all callbacks of the round, so OnDestroy can still reach
        // other objects that are going too. The references are read again because freeing a parent
        // also frees children that have entries of their own.
        for (auto& p : due) {
            if (GameObject* o = p.object.Get()) {
                std::unique_ptr<GameObject> owned = o->DetachFromParent();
                owned.reset();
            } else if (Component* c = p.component.Get()) {
                auto& list = c->_gameObject->_components;
                std::erase_if(list, [c](auto& owned) { return owned.get() == c; });
            }
        }
        _componentsDirty = true;
    }
    if (_componentsDirty) {
        // With A, B and C in slots 0 to 2, the removal of B leaves null in slot 1 and C keeps
        // index 2. Closing the gap moves C to slot 1, so the stored indices must be rewritten
        // along with it.
        std::erase(_components, nullptr);
        for (size_t i = 0; i < _components.size(); ++i) _components[i]->_runtimeIndex = i;
        std::erase_if(_ticking, [](const Ticking& t) { return t.component == nullptr; });
        for (size_t i = 0; i < _ticking.size(); ++i) _ticking[i].component->_tickIndex = i;
        _componentsDirty = false;
    }
    // The actions are moved out before they run, so one that calls RunAtEndOfFrame adds to the
    // next frame's list and not to the one being walked.
    std::vector<std::function<void()>> actions = std::move(_endOfFrameActions);
    _endOfFrameActions.clear();
    for (auto& action : actions) action();
}

void Runtime::TearDown(GameObject& object)
{
    // Inactive descendants are visited too, since they may have been awake earlier and are owed
    // OnDestroy.
    object.VisitSubtree(true, [&](const GameObject& o) {
        for (auto& c : o._components) TearDown(*c);
        const_cast<GameObject&>(o)._destroying = true;
        return true;
    });
}

// Can be repeated without harm: each flag is cleared before its callback, and Unregister ignores a
// component that has left. One that never had Awake gets no OnDestroy.
void Runtime::TearDown(Component& c)
{
    _routines.StopAll(c);
    if (c._enableCalled) {
        c._enableCalled = false;
        Guard(c, [&c] { c.OnDisable(); });
    }
    if (c._awoken) {
        c._awoken = false;
        Guard(c, [&c] { c.OnDestroy(); });
    }
    // Stopped a second time because OnDisable or OnDestroy may have begun new routines.
    _routines.StopAll(c);
    Unregister(c);
}

void Runtime::Unregister(Component& c)
{
    // The slot must still hold this component; the index set below lies past the end of any list,
    // so a second call changes nothing.
    if (c._runtimeIndex < _components.size() && _components[c._runtimeIndex] == &c) {
        _byType.Remove(c);
        _components[c._runtimeIndex] = nullptr;
        _componentsDirty = true;
    }
    if (c._tickIndex < _ticking.size() && _ticking[c._tickIndex].component == &c) _ticking[c._tickIndex].component = nullptr;
    c._runtimeIndex = static_cast<size_t>(-1);
    c._tickIndex = static_cast<size_t>(-1);
}

// ---------------------------------------------------------------- finding

GameObject* Runtime::Find(std::string_view name, bool includeInactive) const
{
    // For "/Level/Door/Handle" the leading slash is dropped, "Level" selects the root and
    // "Door/Handle" is looked up below it. When several roots share the name, each is tried until
    // one yields an acceptable object. A name without a slash matches at any depth.
    if (name.find('/') != std::string_view::npos) {
        std::string_view path = name.front() == '/' ? name.substr(1) : name;
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (auto& root : _roots) {
            if (root->name != rootName) continue;
            Transform* t = root->GetTransform().Find(path.substr(slash + 1));
            if (t && (includeInactive || t->GetGameObject().GetActiveInHierarchy())) return &t->GetGameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    VisitObjects(includeInactive, [&](const GameObject& o) {
        if (o.name == name) found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    // Inactive objects are never found by tag, and the walk ends at the first match.
    VisitObjects(false, [&](const GameObject& o) {
        if (o.tag == tag) found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    VisitObjects(false, [&](const GameObject& o) {
        if (o.tag == tag) out.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    return out;
}

} // namespace engine
