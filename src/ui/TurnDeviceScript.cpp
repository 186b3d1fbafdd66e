/*
 * Compares the screen's height and width in every update and acts only when the answer flips:
 * upright shows the card and freezes time, landscape hides the card and gives the earlier time
 * scale back.
 */
#include "ui/TurnDeviceScript.h"

#include "platform/app/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "ui/CanvasUI_Script.h"

ENGINE_REGISTER_COMPONENT(TurnDeviceScript);

void TurnDeviceScript::Reflect(engine::FieldVisitor& v) { v.Field("card", card); }

void TurnDeviceScript::Start()
{
    _canvasUIScriptRef = GetRuntime().FindObjectOfType<CanvasUI_Script>(true);
    if (card) card->SetActive(false);
}

void TurnDeviceScript::Update()
{
    const engine::ScreenMetrics screen = GetRuntime().GetSystem<engine::InputSystem>().GetScreen();
    // A square screen counts as landscape, so 1000 by 1000 shows no card.
    const bool isUpright = screen.height > screen.width;
    if (isUpright == _isShowing) return;
    _isShowing = isUpright;
    if (card) card->SetActive(isUpright);
    if (isUpright) {
        engine::Log::Message("Screen upright: the game waits for landscape");
        _timeScaleBefore = engine::Time::TimeScale();
        _hasFrozen = _timeScaleBefore > 0.0f;
        if (_hasFrozen) engine::Time::SetTimeScale(0.0f);
        return;
    }
    // A pause panel opened meanwhile (focus lost) keeps the game frozen until it is closed.
    const bool pausedMeanwhile = _canvasUIScriptRef && _canvasUIScriptRef->isGamePaused;
    // Restores only a freeze made here and still in force: if the scale is no longer 0, something
    // else has set it since and that value stays.
    if (_hasFrozen && engine::Time::TimeScale() == 0.0f && !pausedMeanwhile) engine::Time::SetTimeScale(_timeScaleBefore);
    _hasFrozen = false;
}
