#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationControllerAsset.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class AnimationSystem;
class SpriteRenderer;

enum class AnimatorUpdateMode {
    // Game time: stands still while the time scale is 0.
    Normal = 0,
    // Real frame time: keeps running while the game is frozen.
    UnscaledTime = 1,
};

// Plays the states of an animation controller on its object and the object's children.
// Starts in the controller's default state; after being switched off and on again it
// starts over from the default state with the parameters at their starting values.
class Animator final : public Component {
public:
    AnimationControllerAsset controller;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Switches to the named state at the normalized time (0 = start, 1 = end of the
    // first pass). Asking for the state that is playing without a time lets it go on.
    // Only layer 0 exists; -1 means it too.
    void Play(std::string_view stateName, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    void SetInteger(std::string_view name, int value);
    // 0 for a parameter the controller does not have. Queries load the controller on
    // first use, so they work before the animator's own creation callback.
    int GetInteger(std::string_view name);

    // Empty when there is no controller.
    std::string GetCurrentStateName();
    bool IsInState(std::string_view stateName);
    // Passes played of the current state: the fraction of a pass plus the passes done.
    float GetNormalizedTime();

    // Frame events beyond this many passes of a state are dropped, bounding the work of
    // a huge step over a short clip.
    static constexpr int MAX_EVENT_PASSES_PER_FRAME = 64;

    // One frame of playback; the animation system calls it in the animation phase. Given
    // the view, tracks that only tint sprites or swap sprites of one size leave sprites
    // outside it as they are: nothing can tell until they come into view, and then the
    // tracks apply again (they depend on the time alone).
    void Advance(const std::optional<Rect>& view = std::nullopt);

private:
    bool EnsureState();
    void Reset();
    void StartState(const AnimationState& state, float normalizedTime);
    void ApplyTransitions();
    void ApplyTracks(float clipTime);
    void FireEvents(double from, double to, bool includeFrom);
    void SendEvent(const AnimationEvent& event);
    float GetClipTime() const;
    GameObject* Target(size_t track);
    // The target's sprite renderer, looked up once per state.
    SpriteRenderer* TargetRenderer(size_t track);
    SpriteRenderer* RendererOf(size_t track, GameObject& target);
    bool TracksUnseen(const Rect& view);

    AnimationSystem* _system = nullptr;
    std::shared_ptr<const AnimationController> _controller;
    std::string _controllerPath;
    std::unordered_map<std::string, int> _parameters;
    const AnimationState* _state = nullptr;
    std::vector<Ref<GameObject>> _targets;
    std::vector<Ref<SpriteRenderer>> _targetRenderers;
    std::vector<bool> _targetRendererLooked;
    // Seconds into the state, counting every pass.
    double _time = 0.0;
    // The state was just started: its first frame plays its start, events there included.
    bool _entering = false;
    bool _ended = false;
    bool _resetOnEnable = false;
    uint64_t _starts = 0;
};

} // namespace engine
