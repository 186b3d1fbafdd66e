/*
 * Links a component to its game object and, through it, to the runtime, which is told of enabling
 * and runs the coroutines. Outside a running scene, enabling only stores the flag, stopping a
 * coroutine does nothing and GetRuntime throws. Named operations are found by running Reflect with
 * a visitor that collects them.
 */
#include "platform/scene/Component.h"

#include "platform/app/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PassiveFieldVisitor.h"
#include "platform/scene/Runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

Runtime& Component::GetRuntime() const
{
    Runtime* r = _gameObject ? _gameObject->GetRuntime() : nullptr;
    if (!r) throw NullReferenceError("component is not part of a running scene");
    return *r;
}

void Component::SetEnabled(bool enabled)
{
    // Only a real change reaches the runtime, which finds the new value already set.
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject && _gameObject->GetRuntime()) _gameObject->GetRuntime()->OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _gameObject && _gameObject->GetActiveInHierarchy();
}

uint64_t Component::StartCoroutine(Routine routine)
{
    if (!_gameObject || !_gameObject->GetActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (_gameObject ? _gameObject->name : std::string("?")) + "' is inactive!");
        return 0;
    }
    Runtime& r = GetRuntime();
    return r.GetRoutines().Start(*this, std::move(routine), r.GetTimeState());
}

void Component::StopCoroutine(uint64_t id)
{
    if (_gameObject && _gameObject->GetRuntime()) _gameObject->GetRuntime()->GetRoutines().Stop(id);
}

void Component::StopAllCoroutines()
{
    if (_gameObject && _gameObject->GetRuntime()) _gameObject->GetRuntime()->GetRoutines().StopAll(*this);
}

bool Component::InvokeOperation(std::string_view operation, std::string_view argument)
{
    struct Finder final : PassiveFieldVisitor {
        std::string_view wanted;
        std::function<void()> plain;
        std::function<void(std::string_view)> withArgument;
        void Operation(std::string_view n, const std::function<void()>& f) override
        {
            // The function is copied because it is called after Reflect has returned, when the one
            // passed in may be gone. The first match is kept.
            if (n == wanted && !plain) plain = f;
        }
        void Operation(std::string_view n, const std::function<void(std::string_view)>& f) override
        {
            if (n == wanted && !withArgument) withArgument = f;
        }
    } finder;
    finder.wanted = operation;
    Reflect(finder);
    // The form that takes an argument wins when both share the name; the plain form drops the
    // argument.
    if (finder.withArgument) finder.withArgument(argument);
    else if (finder.plain) finder.plain();
    else return false;
    return true;
}

} // namespace engine
