#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AudioManagerScript;

// Receives the events placed in the clips of effects, guide animations and explosions:
// picks an explosion's animation by its name, plays a hit sound, hides or removes its
// object at the end of an animation.
class AnimationsEventsScript : public engine::Component {
public:
    enum class objectTypeEnum : int { CollectableObject = 0, Player = 1, Explossion = 2 };

    objectTypeEnum objectType = objectTypeEnum::CollectableObject;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    void SetMeInactive();
    void SetMeInactiveBasedOnObjectType();
    void SetMeInactiveIfJoystickWasActivated();
    void SelectAnimation();
    void AnimationSoundHit();
    void DestroyMe();

private:
    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
};
