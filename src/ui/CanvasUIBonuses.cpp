// Rewarded bonuses, the continue offer and the ad-free time.
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/serial/DateTime.h"
#include "ui/CanvasUI_Script.h"

void CanvasUI_Script::ReflectBonuses(engine::FieldVisitor& v)
{
    v.Field("bonusA_Button", bonusA_Button);
    v.Field("bonusB_Button", bonusB_Button);
    v.Field("bonusC_Button", bonusC_Button);
    v.Field("bonusD_Button", bonusD_Button);
    v.Field("bonusE_Button", bonusE_Button);
    v.Field("bonusF_Button", bonusF_Button);
    v.Field("continueGameMenuPanel", continueGameMenuPanel);
    v.Field("rewardInfoMenuPanel", rewardInfoMenuPanel);
    v.Field("networkInfoMenuPanel", networkInfoMenuPanel);
    v.Field("removeAdsMenuPanel", removeAdsMenuPanel);
}

void CanvasUI_Script::InitializeAllBonusButtons(bool givenStatus)
{
    for (const ObjectRef* b : {&bonusA_Button, &bonusB_Button, &bonusC_Button, &bonusD_Button, &bonusE_Button, &bonusF_Button})
        if (*b) (*b)->SetActive(givenStatus);
}

void CanvasUI_Script::RequestBonusOfType(const std::string& givenBonusType)
{
    bonusTypeUsed = givenBonusType;
    CloseBannerAd();
}

void CanvasUI_Script::CloseRewardInfoMenuPanel()
{
    if (rewardInfoMenuPanel) rewardInfoMenuPanel->SetActive(false);
    isAllowedToChangePauseStatusByPlayer = true;
}

void CanvasUI_Script::CloseContinueGameMenuPanel(bool)
{
    if (continueGameMenuPanel) continueGameMenuPanel->SetActive(false);
}

void CanvasUI_Script::OpenAdsBonusMenuPanel()
{
    if (removeAdsMenuPanel) removeAdsMenuPanel->SetActive(true);
}

void CanvasUI_Script::CloseAdsBonusMenuPanelAndZeroCounter()
{
    if (removeAdsMenuPanel) removeAdsMenuPanel->SetActive(false);
}

bool CanvasUI_Script::IsTemporaryBonusAdsFreeStillValid() const
{
    if (!gameManagerScriptRef) return false;
    bool valid = gameManagerScriptRef->timestampMomentWhenAdsBonusExpires > engine::DateTime::UtcNow();
    engine::Log::Message(std::string("Bonus Temporarly No Ads is valid = ") + (valid ? "True" : "False"));
    return valid;
}
