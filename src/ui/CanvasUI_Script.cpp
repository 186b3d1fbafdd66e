#include "ui/CanvasUI_Script.h"

#include "core/GameManagerScript.h"
#include "platform/anim/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "player/PlayerControllerScript.h"
#include "services/AdsManagerScript.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(CanvasUI_Script);

void CanvasUI_Script::Reflect(engine::FieldVisitor& v)
{
    v.Field("pauseMenuPanel", pauseMenuPanel);
    v.Field("buttonPauseVariant", buttonPauseVariant);
    ReflectResultsAndHud(v);
    ReflectBonuses(v);
}

void CanvasUI_Script::Awake()
{
    engine::Runtime& runtime = GetRuntime();
    gameManagerScriptRef = runtime.FindObjectOfType<GameManagerScript>(true);
    _audioManagerScriptRef = runtime.FindObjectOfType<AudioManagerScript>(true);
    _adsManagerScriptRef = runtime.FindObjectOfType<AdsManagerScript>(true);
    _playerControllerScriptRef = runtime.FindObjectOfType<PlayerControllerScript>(true);
    StartCoroutine(DisableHitEffectWithGivenDelay(0.0f));
}

void CanvasUI_Script::Update()
{
    if (incrementPointsMode) DisplayPointsIncrementing();
}

void CanvasUI_Script::PlaySound(const std::string& name, bool isOverloapingAllowed)
{
    if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound(name, isOverloapingAllowed);
}

void CanvasUI_Script::PlaySoundInRealtime(const std::string& name, float delay)
{
    StartCoroutine(AudioManagerScript::PlaySoundAfterGivenDelayInRealtime(_audioManagerScriptRef, name, delay, false));
}

engine::Routine CanvasUI_Script::PlayAnimationInRealtime(engine::Ref<engine::GameObject> target, std::string state,
                                                         float delay)
{
    co_await engine::WaitForSecondsRealtime{delay};
    engine::GameObject* object = target.Get();
    if (!object) co_return;
    if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play(state);
}
