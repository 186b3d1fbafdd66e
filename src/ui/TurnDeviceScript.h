#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class CanvasUI_Script;

// The game is laid out for a phone held sideways. While the screen stands upright, a card
// asks the player to turn the device, over a game frozen where it was; turned back, play
// goes on by itself, unless the player paused meanwhile.
class TurnDeviceScript final : public engine::Component {
public:
    engine::Ref<engine::GameObject> card;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    bool IsShowing() const { return _isShowing; }

private:
    engine::Ref<CanvasUI_Script> _canvasUIScriptRef;
    bool _isShowing = false;
    // The time scale this card set to 0, to give back; none when the game stood still already.
    bool _hasFrozen = false;
    float _timeScaleBefore = 1.0f;
};
