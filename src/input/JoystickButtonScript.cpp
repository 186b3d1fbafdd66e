/*
 * Watches for two taps near the joystick centre, on playable levels only. Update counts finger
 * releases in clickCounter, and the first one starts a coroutine that looks at the count once a
 * frame until the accepted delay has passed. The two share clickCounter, firstClickTime and
 * _corountineAllowed, which the coroutine resets at its end so that the next tap opens a new
 * window.
 */
#include "input/JoystickButtonScript.h"

#include <cmath>

#include "input/InputScene.h"
#include "platform/app/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(JoystickButtonScript);

using engine::Input;

void JoystickButtonScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("acceptedDelaybetweenClicksTime", acceptedDelaybetweenClicksTime);
    v.Field("joystickPlace", joystickPlace);
}

void JoystickButtonScript::Awake() { _isPlayablelevel = InputScene::IsPlayableScene(); }

void JoystickButtonScript::Start()
{
    if (!_isPlayablelevel) return;
    engine::Runtime& runtime = GetRuntime();
    _audioManagerScriptRef = runtime.FindObjectOfType<AudioManagerScript>();
    _playerVoiceZone = runtime.Find("Player Voice Zone");
    if (_playerVoiceZone) _playerVoiceZone->SetActive(false);
    firstClickTime = 0.0f;
    clickCounter = 0;
    _corountineAllowed = true;
}

void JoystickButtonScript::Update()
{
    if (!_isPlayablelevel || Input::TouchCount() != 1 || !joystickPlace) return;
    engine::Camera* camera = InputScene::MainCamera();
    if (!camera) return;
    engine::Touch touch = Input::GetTouch(0);
    // Both points are converted from screen pixels to world units, the unit in which the tolerance
    // below is compared.
    _pointJoystickCenter = InputScene::ScreenToWorld(*camera, joystickPlace->GetTransform().GetPosition().XY());
    _pointTouched = InputScene::ScreenToWorld(*camera, touch.position);
    // The accepted area is a square: with 1.2, a touch 1.1 away on both axes still counts.
    if (std::fabs(_pointTouched.x - _pointJoystickCenter.x) > _bufforButtonSize ||
        std::fabs(_pointTouched.y - _pointJoystickCenter.y) > _bufforButtonSize)
        return;
    if (touch.phase == engine::TouchPhase::Ended) ++clickCounter;
    // The count stays at 1 for many frames, so the flag keeps a second window from starting.
    if (clickCounter == 1 && _corountineAllowed) {
        firstClickTime = static_cast<float>(engine::Time::GameTime());
        StartCoroutine(DetectDoubleClickWithDelay());
    }
}

engine::Routine JoystickButtonScript::DetectDoubleClickWithDelay()
{
    _corountineAllowed = false;
    // With a first tap at 10.0 and a delay of 0.25, the window closes at 10.25.
    while (engine::Time::GameTime() < firstClickTime + acceptedDelaybetweenClicksTime) {
        // While the voice zone is active a second tap is not reported, and the window simply runs
        // out.
        if (clickCounter == 2 && !(_playerVoiceZone && _playerVoiceZone->GetActiveInHierarchy())) {
            engine::Log::Message(DOUBLE_CLICK_LOG);
            break;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    clickCounter = 0;
    firstClickTime = 0.0f;
    _corountineAllowed = true;
}
