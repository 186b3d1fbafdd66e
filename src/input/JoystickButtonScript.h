#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Vector2.h"

class AudioManagerScript;

// Notices a double tap on the joystick centre: two releases close to it within the
// accepted delay.
class JoystickButtonScript final : public engine::Component {
public:
    static constexpr const char* DOUBLE_CLICK_LOG = "Joystick double-click detected";

    // Game time of the first tap.
    float firstClickTime = 0.0f;
    float acceptedDelaybetweenClicksTime = 0.25f;
    int clickCounter = 0;
    // The joystick centre on the canvas.
    engine::Ref<engine::GameObject> joystickPlace;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Routine DetectDoubleClickWithDelay();

private:
    bool _isPlayablelevel = false;
    bool _corountineAllowed = true;
    float _bufforButtonSize = 1.2f;
    engine::Vector2 _pointJoystickCenter;
    engine::Vector2 _pointTouched;
    engine::Ref<engine::GameObject> _playerVoiceZone;
    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
};
