#pragma once
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class GameManagerScript;

// Shows the on or off icon of the sound-effects or music button, by the button's name.
class ButtonManageSoundScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> image;
    engine::SpriteAsset spriteIconOff;
    engine::SpriteAsset spriteIconOn;
    engine::Ref<GameManagerScript> gameManagerScriptRef;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    void UpdateButtonsIcon();
};
