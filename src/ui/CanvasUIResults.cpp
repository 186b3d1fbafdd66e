// Result panels and the in-level HUD.
#include "core/GameManagerScript.h"
#include "platform/ui/TextLabel.h"
#include "ui/CanvasUI_Script.h"

void CanvasUI_Script::ReflectResults(engine::FieldVisitor& v)
{
    v.Field("levelUIPanelRef", levelUIPanelRef);
    v.Field("levelNumberLabel", levelNumberLabel);
    v.Field("buttonWeaponChange", buttonWeaponChange);
    v.Field("succededMenuPanel", succededMenuPanel);
    v.Field("failedMenuPanel", failedMenuPanel);
    v.Field("hitEffectImageRef", hitEffectImageRef);
}

void CanvasUI_Script::SetCurrentLevelText()
{
    if (levelNumberLabel && gameManagerScriptRef) levelNumberLabel->text = gameManagerScriptRef->currentLevelName;
}

engine::Routine CanvasUI_Script::DisableHitEffectWithGivenDelay(float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    if (hitEffectImageRef) hitEffectImageRef->SetActive(false);
}
