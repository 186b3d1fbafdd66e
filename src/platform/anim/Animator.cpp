/*
 * Plays the clips of a shared, read-only controller on one object and its children. Each frame
 * Advance switches state if a parameter asks for it, moves the clock, writes the tracks' values
 * into transforms, colours, sprites and activation, and then fires the events passed on the way.
 * The controller is loaded lazily: public calls go through EnsureState, which also notices a
 * changed path and starts the default state. StartState is the single way into a state; it resets
 * the clock and the per-track caches and counts the start, so that code running events can tell
 * that the state changed under it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/app/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {
// Colour tracks drive a sprite, or else a canvas graphic (image or label).
Color* AnimatedColour(GameObject& target, SpriteRenderer* renderer)
{
    // A sprite renderer wins when the object has both. The pointer leads into the component, so
    // use it at once and do not keep it.
    if (renderer) return &renderer->color;
    if (auto* g = target.GetComponent<Graphic>()) return &g->color;
    return nullptr;
}
} // namespace

ENGINE_REGISTER_COMPONENT(Animator);

void Animator::Reflect(FieldVisitor& v)
{
    v.Field("controller", controller);
    v.Field("speed", speed);
    v.Field("updateMode", updateMode);
}

void Animator::Awake()
{
    _system = &GetRuntime().GetSystem<AnimationSystem>();
    _system->Register(*this);
}

void Animator::OnEnable()
{
    // The first enabling resets nothing, so a state or parameter set before it is kept. Only a
    // disabling in between asks for the fresh start.
    if (!_resetOnEnable) return;
    _resetOnEnable = false;
    Reset();
}

void Animator::OnDisable() { _resetOnEnable = true; }

void Animator::OnDestroy()
{
    // Null when Awake never ran, in which case there is nothing to unregister.
    if (_system) _system->Unregister(*this);
    _system = nullptr;
}

bool Animator::EnsureState()
{
    // Comparing paths lets a controller be swapped at run time by assigning the field. The path is
    // remembered even when loading gives null, so a bad file is not tried again on each call.
    // Reset has to follow, because _state points into the old controller.
    if (controller.path != _controllerPath) {
        _controllerPath = controller.path;
        _controller = controller.Get();
        Reset();
    }
    if (!_controller) return false;
    // After a true result _state is set, and callers use it without a check. This relies on the
    // controller having at least one state.
    if (!_state) StartState(_controller->states[_controller->defaultState], 0.0f);
    return true;
}

void Animator::Reset()
{
    // Leaves no state playing; the next EnsureState starts the default one.
    _state = nullptr;
    _parameters.clear();
    if (_controller)
        for (auto& [name, value] : _controller->parameters) _parameters[name] = value;
}

void Animator::StartState(const AnimationState& state, float normalizedTime)
{
    // Below 0 counts as the start. A state that does not loop stops at its end, while a looping
    // one may start passes in: 2.5 with a length of 2 puts the clock at 5 seconds.
    float n = std::max(normalizedTime, 0.0f);
    if (!state.loop) n = std::min(n, 1.0f);
    _state = &state;
    _time = static_cast<double>(n) * state.length;
    _entering = true;
    _ended = false;
    // Counts restarts of the same state too, which comparing _state pointers would miss.
    ++_starts;
    // The caches are indexed by track of the current state, so they must be resized and emptied
    // together with the switch.
    _targets.assign(state.tracks.size(), nullptr);
    _targetRenderers.assign(state.tracks.size(), nullptr);
    _targetRendererLooked.assign(state.tracks.size(), false);
}

void Animator::Play(std::string_view stateName, int layer, std::optional<float> normalizedTime)
{
    const std::string objectName = GetGameObject().name;
    if (layer != -1 && layer != 0) {
        Log::Warning("Animator on '" + objectName + "' has no layer " + std::to_string(layer));
        return;
    }
    if (!EnsureState()) {
        Log::Warning("Animator on '" + objectName + "' has no animation controller to play '" + std::string(stateName) + "'");
        return;
    }
    const AnimationState* state = _controller->FindState(stateName);
    if (!state) {
        Log::Warning("Animator on '" + objectName + "' has no state named '" + std::string(stateName) + "'");
        return;
    }
    // This also holds for a state that has already ended: without a time it stays on its last
    // frame, and replaying it takes an explicit 0.
    if (state == _state && !normalizedTime) return;
    StartState(*state, normalizedTime.value_or(0.0f));
}

void Animator::SetInteger(std::string_view name, int value)
{
    EnsureState();
    auto it = _parameters.find(std::string(name));
    if (it == _parameters.end()) {
        Log::Warning("Animator on '" + GetGameObject().name + "' has no parameter named '" + std::string(name) + "'");
        return;
    }
    // Only stores the value; the switch it may cause waits for the next Advance.
    it->second = value;
}

int Animator::GetInteger(std::string_view name)
{
    EnsureState();
    auto it = _parameters.find(std::string(name));
    return it == _parameters.end() ? 0 : it->second;
}

std::string Animator::GetCurrentStateName() { return EnsureState() ? _state->name : std::string(); }

bool Animator::IsInState(std::string_view stateName) { return EnsureState() && _state->name == stateName; }

float Animator::GetNormalizedTime() { return EnsureState() ? static_cast<float>(_time / _state->length) : 0.0f; }

float Animator::GetClipTime() const
{
    // A looping state at 5 seconds with a length of 2 shows second 1. The clock of other states is
    // already capped at their length, so they hold their last frame.
    return static_cast<float>(_state->loop ? std::fmod(_time, static_cast<double>(_state->length)) : _time);
}

void Animator::Advance(const std::optional<Rect>& view)
{
    if (!EnsureState()) return;
    ApplyTransitions();
    const AnimationState& state = *_state;
    double from = _time;
    bool includeFrom = _entering;
    // The frame that enters a state adds no time, so its start is shown and events at exactly that
    // time fire.
    if (!_entering) {
        float delta = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // A negative speed stands still instead of running backwards, which the event window below
        // could not handle.
        _time += std::max(0.0, static_cast<double>(delta) * speed * state.speed);
        if (!state.loop) _time = std::min(_time, static_cast<double>(state.length));
    }
    _entering = false;
    // Only the drawing is skipped for unseen objects; the clock and the events go on as usual.
    if (!view || !TracksUnseen(*view)) ApplyTracks(GetClipTime());
    uint64_t starts = _starts;
    FireEvents(from, _time, includeFrom);
    // If an event started another state, the end of the old one must not be handled, or its
    // follower would replace the state just chosen. _ended makes the end count once.
    if (starts != _starts || _ended || state.loop || _time < state.length) return;
    _ended = true;
    // The explicit 0 matters when a state names itself as next: without a time Play would leave it
    // as it is.
    if (!state.next.empty()) Play(state.next, -1, 0.0f);
}

void Animator::ApplyTransitions()
{
    // The first match in file order wins, and at most one transition is taken per frame.
    for (const AnimationTransition& t : _controller->transitions) {
        if (!t.from.empty() && t.from != _state->name) continue;
        auto value = _parameters.find(t.parameter);
        // Skipping the state already playing keeps a transition from any state from restarting it
        // every frame while its parameter holds the value.
        if (t.to == _state->name || value == _parameters.end() || value->second != t.equals) continue;
        StartState(*_controller->FindState(t.to), 0.0f);
        return;
    }
}

GameObject* Animator::Target(size_t track)
{
    // A path that finds nothing is looked up again on the next call, so a child added later is
    // still picked up.
    if (!_targets[track]) {
        const std::string& path = _state->tracks[track].path;
        Transform* t = path.empty() ? &GetTransform() : GetTransform().Find(path);
        _targets[track] = t ? &t->GetGameObject() : nullptr;
    }
    return _targets[track].Get();
}

SpriteRenderer* Animator::TargetRenderer(size_t track)
{
    if (!_targetRendererLooked[track]) {
        GameObject* target = Target(track);
        _targetRenderers[track] = target ? target->GetComponent<SpriteRenderer>() : nullptr;
        // Marked as looked up only once the target exists. A target without a renderer is
        // remembered as having none, which is why RendererOf asks the object again.
        _targetRendererLooked[track] = target != nullptr;
    }
    return _targetRenderers[track].Get();
}

SpriteRenderer* Animator::RendererOf(size_t track, GameObject& target)
{
    // The one found first stays first unless it goes: components are only ever appended.
    if (SpriteRenderer* r = TargetRenderer(track)) return r;
    return target.GetComponent<SpriteRenderer>();
}

// All or nothing: a single track that might show makes the whole state apply.
bool Animator::TracksUnseen(const Rect& view)
{
    if (_state->tracks.empty()) return false;
    for (size_t i = 0; i < _state->tracks.size(); ++i) {
        const AnimationTrack& track = _state->tracks[i];
        // Movement, scaling and activation can bring something into view or affect more than
        // looks, so they are never skipped.
        if (track.property != TrackProperty::Color && track.property != TrackProperty::Alpha &&
            track.property != TrackProperty::Sprite)
            return false;
        SpriteRenderer* r = TargetRenderer(i);
        // Without a sprite renderer the colour may belong to a canvas graphic, whose visibility
        // the view does not tell.
        if (!r || r->GetBounds().Overlaps(view)) return false;
        if (track.property != TrackProperty::Sprite) continue;
        // The outer optional is empty until worked out; the inner one is empty when the keys'
        // areas differ or a sprite does not load. The result sits in the shared track, so other
        // animators of this controller reuse it.
        if (!track.sharedSpriteRect) {
            std::optional<Rect> shared;
            for (const std::string& path : track.sprites) {
                std::shared_ptr<const Sprite> sprite = SpriteLibrary::Load(path);
                Rect rect = sprite ? sprite->GetLocalRect() : Rect{};
                if (!sprite || (shared && !(shared->min == rect.min && shared->max == rect.max))) {
                    shared.reset();
                    break;
                }
                shared = rect;
            }
            track.sharedSpriteRect = shared;
        }
        const std::optional<Rect>& shared = *track.sharedSpriteRect;
        const Sprite* current = r->GetSprite();
        // The bounds tested above come from the sprite shown now. If that one covers another area
        // than the keys do, swapping it could reach into the view.
        if (!shared || !current) return false;
        Rect rect = current->GetLocalRect();
        if (!(rect.min == shared->min && rect.max == shared->max)) return false;
    }
    return true;
}

void Animator::ApplyTracks(float clipTime)
{
    for (size_t i = 0; i < _state->tracks.size(); ++i) {
        const AnimationTrack& track = _state->tracks[i];
        GameObject* target = Target(i);
        if (!target) continue;
        Transform& transform = target->GetTransform();
        switch (track.property) {
        case TrackProperty::Position: {
            auto v = track.Sample(clipTime);
            // Tracks are flat: z keeps its value, here and for scale.
            transform.SetLocalPosition({v[0], v[1], transform.GetLocalPosition().z});
            break;
        }
        case TrackProperty::Rotation:
            transform.SetLocalRotation(track.Sample(clipTime)[0]);
            break;
        case TrackProperty::Scale: {
            auto v = track.Sample(clipTime);
            transform.SetLocalScale({v[0], v[1], transform.GetLocalScale().z});
            break;
        }
        case TrackProperty::Color:
            if (Color* c = AnimatedColour(*target, RendererOf(i, *target))) {
                // Writes alpha as well, so with a colour and an alpha track on one object the
                // later in the list decides it.
                auto v = track.Sample(clipTime);
                *c = {v[0], v[1], v[2], v[3]};
            }
            break;
        case TrackProperty::Alpha:
            if (Color* c = AnimatedColour(*target, RendererOf(i, *target))) c->a = track.Sample(clipTime)[0];
            break;
        case TrackProperty::Sprite:
            if (SpriteRenderer* r = RendererOf(i, *target)) r->SetSpritePath(track.sprites[track.StepIndex(clipTime)]);
            break;
        case TrackProperty::Active: {
            bool active = track.values[track.StepIndex(clipTime)][0] > 0.5f;
            // Activation is touched only on a change, not on every frame the key holds.
            if (target->GetActiveSelf() != active) target->SetActive(active);
            break;
        }
        }
    }
}

void Animator::FireEvents(double from, double to, bool includeFrom)
{
    const AnimationState& state = *_state;
    if (state.events.empty()) return;
    const double length = state.length;
    long long firstPass = state.loop ? static_cast<long long>(std::floor(from / length)) : 0;
    long long lastPass = state.loop ? static_cast<long long>(std::floor(to / length)) : 0;
    // Starting in pass 10, passes up to 73 are served. Events after that are lost, not postponed,
    // since the clock has already moved on.
    lastPass = std::min(lastPass, firstPass + MAX_EVENT_PASSES_PER_FRAME - 1);
    const uint64_t starts = _starts;
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& event : state.events) {
            // Event times are put on the clock that counts all passes. With a length of 2 and an
            // event at 0.5, a frame from 1.9 to 2.6 covers passes 0 and 1: 0.5 is behind, 2.5
            // fires.
            double at = static_cast<double>(pass) * length + event.time;
            // The start is left out and the end included, so an event exactly on the border of two
            // frames fires once.
            if (at < from || (at == from && !includeFrom) || at > to) continue;
            SendEvent(event);
            // An event that started another state or switched the object off ends this one.
            if (starts != _starts || !IsActiveAndEnabled()) return;
        }
    }
}

void Animator::SendEvent(const AnimationEvent& event)
{
    GameObject& object = GetGameObject();
    // Receivers may add or remove components, so the walk goes over a copy of references and
    // passes over those that are gone.
    std::vector<Ref<Component>> components;
    for (auto& c : object.GetAllComponents()) components.emplace_back(c.get());
    bool received = false;
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        // The call stands before the ||, so later components still get the event after one has
        // taken it.
        Runtime::Guard(*c, [&] { received = c->InvokeOperation(event.operation, event.argument) || received; });
    }
    if (!received) Log::Warning("Animation event '" + event.operation + "' on '" + object.name + "' has no receiver");
}

} // namespace engine
