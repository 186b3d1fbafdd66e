/*
 * Sets a button's icon from the current volume. Start finds the game manager and draws the first
 * icon; UpdateButtonsIcon picks the volume by the object's name. Nothing here watches the volume,
 * so the update must be called again after each change.
 */
#include "services/ButtonManageSoundScript.h"

#include "core/GameManagerScript.h"
#include "core/LocalizationScript.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Image.h"

ENGINE_REGISTER_COMPONENT(ButtonManageSoundScript);

void ButtonManageSoundScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("image", image);
    v.Field("spriteIconOff", spriteIconOff);
    v.Field("spriteIconOn", spriteIconOn);
    v.Operation("UpdateButtonsIcon", [this] { UpdateButtonsIcon(); });
}

void ButtonManageSoundScript::Start()
{
    gameManagerScriptRef = GetRuntime().FindObjectOfType<GameManagerScript>();
    UpdateButtonsIcon();
}

void ButtonManageSoundScript::UpdateButtonsIcon()
{
    const std::string& name = GetGameObject().name;
    float value;
    // A substring match, with effects tested first. The empty check matters because find returns 0
    // for an empty string, which would make every button match.
    if (!LocalizationScript::BUTTON_MANAGE_SOUND.empty() && name.find(LocalizationScript::BUTTON_MANAGE_SOUND) != std::string::npos) {
        if (!gameManagerScriptRef) return;
        value = gameManagerScriptRef->soundEffectsVolume;
    } else if (!LocalizationScript::BUTTON_MANAGE_MUSIC.empty() &&
               name.find(LocalizationScript::BUTTON_MANAGE_MUSIC) != std::string::npos) {
        if (!gameManagerScriptRef) return;
        value = gameManagerScriptRef->musicVolume;
    } else {
        return;
    }
    engine::Image* target = image ? image->GetComponent<engine::Image>() : nullptr;
    if (!target) return;
    // Any volume above zero counts as on: 0.01 shows the on icon, 0 the off icon.
    const engine::SpriteAsset& icon = value > 0.0f ? spriteIconOn : spriteIconOff;
    target->sprite.path = icon.path;
}
