// Share, screenshot, the rating request and the update notice.
#include "core/GameManagerScript.h"
#include "ui/CanvasUI_Script.h"

void CanvasUI_Script::ReflectSharing(engine::FieldVisitor& v)
{
    v.Field("rateGameGPSPanel", rateGameGPSPanel);
    v.Field("infoUpdateGameMenuPanel", infoUpdateGameMenuPanel);
}

void CanvasUI_Script::DisplayRateGameGPSPanel()
{
    GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_3 = 0;
    GameManagerScript::staticCounterAccomplishedLevelWithAwardsNr_1or2 = 0;
    if (rateGameGPSPanel) rateGameGPSPanel->SetActive(true);
}

engine::Routine CanvasUI_Script::CheckIfGameUpdateAvailable() { co_return; }

void CanvasUI_Script::CloseInfoGameUpdateMenuPanel()
{
    if (infoUpdateGameMenuPanel) infoUpdateGameMenuPanel->SetActive(false);
}
