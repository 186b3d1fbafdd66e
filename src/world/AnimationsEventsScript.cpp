/*
 * Offers named operations that act on the component's own object: hiding or destroying it,
 * choosing an explosion animation and playing a hit sound. objectType decides whether two of them
 * do anything: SetMeInactiveBasedOnObjectType() acts only for Player and SelectAnimation() only
 * for Explossion. The audio manager is found in Start() and looked up again if still missing when
 * a hit sound is due, while the joystick is looked up on each call.
 */
#include "world/AnimationsEventsScript.h"

#include <array>
#include <string>

#include "input/JoistickScript.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "services/AudioManagerScript.h"
#include "world/NumberedSound.h"

ENGINE_REGISTER_COMPONENT(AnimationsEventsScript);

namespace {

struct ExplosionAnimation {
    const char* nameWord;
    const char* state;
};
// The explosions that bullets leave, by the word their copies' names contain.
constexpr std::array<ExplosionAnimation, 5> EXPLOSION_ANIMATIONS{{
    {"Explosion Bullet Enemy A", "Explosion Bullet Enemy A_Animation"},
    {"Explosion Bullet Player A", "Explosion Bullet Player A_Animation"},
    {"Explosion Bullet Player B", "Explosion Bullet Player B_Animation"},
    {"Explosion Bullet Player C", "Explosion Bullet Player C_Animation"},
    {"Explosion Bullet Player D", "Explosion Bullet Player D_Animation"},
}};

} // namespace

void AnimationsEventsScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("objectType", objectType);
    v.Operation("SetMeInactive", [this] { SetMeInactive(); });
    v.Operation("SetMeInactiveBasedOnObjectType", [this] { SetMeInactiveBasedOnObjectType(); });
    v.Operation("SetMeInactiveIfJoystickWasActivated", [this] { SetMeInactiveIfJoystickWasActivated(); });
    v.Operation("SelectAnimation", [this] { SelectAnimation(); });
    v.Operation("AnimationSoundHit", [this] { AnimationSoundHit(); });
    v.Operation("DestroyMe", [this] { DestroyMe(); });
}

void AnimationsEventsScript::Start() { _audioManagerScriptRef = GetRuntime().FindObjectOfType<AudioManagerScript>(); }

void AnimationsEventsScript::SetMeInactive() { GetGameObject().SetActive(false); }

void AnimationsEventsScript::SetMeInactiveBasedOnObjectType()
{
    if (objectType == objectTypeEnum::Player) SetMeInactiveIfJoystickWasActivated();
}

void AnimationsEventsScript::SetMeInactiveIfJoystickWasActivated()
{
    const JoistickScript* joystick = GetRuntime().FindObjectOfType<JoistickScript>();
    // Without a joystick in the scene the object stays active.
    if (joystick && joystick->wasJoystickActiveInLastFrame) SetMeInactive();
}

void AnimationsEventsScript::SelectAnimation()
{
    if (objectType != objectTypeEnum::Explossion) return;
    // The word may stand anywhere in the name, so "Explosion Bullet Player B 2" still matches the
    // third row. Rows are tried in order and the first match wins, so a new word that contains an
    // existing one has to be placed before it.
    const std::string& name = GetGameObject().name;
    for (const ExplosionAnimation& row : EXPLOSION_ANIMATIONS)
        if (name.find(row.nameWord) != std::string::npos) {
            // A matching object without an animator is passed over quietly; the error below is
            // kept for names that match no row.
            if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) animator->Play(row.state);
            return;
        }
    engine::Log::Error("Nie moge wywolac animacji zadanej animacji eksplozji");
}

void AnimationsEventsScript::AnimationSoundHit()
{
    // An event at a clip's start can come before this component's first frame.
    if (!_audioManagerScriptRef) _audioManagerScriptRef = GetRuntime().FindObjectOfType<AudioManagerScript>();
    PlayNumberedSound(_audioManagerScriptRef.Get(), "FX Object - Hit - ", 8);
}

// Hands the object to the runtime for removal, whereas SetMeInactive() only switches it off, so
// that it can be activated again.
void AnimationsEventsScript::DestroyMe() { GetRuntime().Destroy(&GetGameObject()); }
