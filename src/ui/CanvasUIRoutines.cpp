// The small delayed routines: each waits in real or scaled time, then does one thing.
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/scene/Runtime.h"
#include "services/AudioManagerScript.h"
#include "ui/CanvasUI_Script.h"

// The action is taken by value so that it lives in the coroutine itself; a reference could outlive
// the caller's temporary lambda. For the same reason the callers capture their object references
// and strings by copy.
engine::Routine CanvasUI_Script::AfterDelay(float delay, bool realtime, std::function<void()> action)
{
    // The real-time wait goes on during a pause; the scaled one stands still at time scale 0 and
    // resumes with the game.
    if (realtime)
        co_await engine::WaitForSecondsRealtime{delay};
    else
        co_await engine::WaitForSeconds{delay};
    action();
}

// A null object is ignored silently, but an object without an animator is logged. Being static, it
// can be called from delayed actions that do not capture this.
void CanvasUI_Script::PlayAnimation(engine::GameObject* object, const std::string& animationName)
{
    if (!object) return;
    if (auto* animator = object->GetComponent<engine::Animator>())
        animator->Play(animationName, -1, 0.0f);
    else
        engine::Log::Warning("No animator on '" + object->name + "' to play " + animationName);
}

namespace {
// The reference is tested when the wait is over, not when the routine is started.
void SetActive(const CanvasUI_Script::ObjectRef& object, bool active)
{
    if (object) object->SetActive(active);
}
} // namespace

// Not a coroutine itself: it hands back the routine made by AfterDelay, which the caller must pass
// to StartCoroutine.
engine::Routine CanvasUI_Script::ActivateObjectAfterGivenDelay(ObjectRef object, float givenDelay)
{
    return AfterDelay(givenDelay, true, [object] { SetActive(object, true); });
}

engine::Routine CanvasUI_Script::DeactivateObjectAfterGivenDelayInRealtime(ObjectRef object, float givenDelay)
{
    return AfterDelay(givenDelay, true, [object] { SetActive(object, false); });
}

engine::Routine CanvasUI_Script::PlayAnimationAfterGivenDelay(ObjectRef object, std::string animationName, float givenDelay)
{
    return AfterDelay(givenDelay, true, [object, animationName] { PlayAnimation(object.Get(), animationName); });
}

// The object argument is ignored, which is why Start can pass nullptr. PlaySound is a member, so
// the action captures this.
engine::Routine CanvasUI_Script::PlaySaundAfterGivenDelay(ObjectRef, std::string saundName, float givenDelay)
{
    return AfterDelay(givenDelay, true, [this, saundName] { PlaySound(saundName); });
}

engine::Routine CanvasUI_Script::ActivateObjectByWaitForSeconds(ObjectRef object, float delayTime)
{
    return AfterDelay(delayTime, false, [object] { SetActive(object, true); });
}

// Scaled time: a pause halts the countdown. ActivatePauseLevel hides the intro and the cover
// itself for that reason.
engine::Routine CanvasUI_Script::DeactivateObjectByWaitForSeconds(ObjectRef object, float delayTime)
{
    return AfterDelay(delayTime, false, [object] { SetActive(object, false); });
}

// Captures this to reach the runtime, and destroys only if the reference still holds an object
// after the wait.
engine::Routine CanvasUI_Script::DestroyObjectByWaitForSeconds(ObjectRef object, float delayTime)
{
    return AfterDelay(delayTime, false, [this, object] {
        if (object) GetRuntime().Destroy(object.Get());
    });
}

engine::Routine CanvasUI_Script::PlayAnimationAfterDelayByWaitForSeconds(ObjectRef object, std::string animationName,
                                                                        float givenDelay)
{
    return AfterDelay(givenDelay, false, [object, animationName] { PlayAnimation(object.Get(), animationName); });
}
