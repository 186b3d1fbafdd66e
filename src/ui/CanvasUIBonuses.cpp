// Bonuses of the user-interface controller: requests through rewarded ads, grants, the
// reward information panel and the continue-game offer.
#include <string>

#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerControllerScript.h"
#include "services/AdsManagerScript.h"
#include "ui/CanvasUI_Script.h"

namespace {

// An empty reference is skipped, so callers can pass panels and buttons that the scene does not
// have.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

struct WeaponGrant {
    const char* type;
    weaponTypeEnum weapon;
    int bullets;
};

// Row order matters: GrantBonus uses a row's index to pick the button to hide, so the rows must
// stay in step with its list of buttons C to F.
constexpr WeaponGrant WEAPON_GRANTS[] = {{"C", weaponTypeEnum::Weapon_A, 60},
                                         {"D", weaponTypeEnum::Weapon_B, 30},
                                         {"E", weaponTypeEnum::Weapon_C, 20},
                                         {"F", weaponTypeEnum::Weapon_D, 40}};

} // namespace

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
    v.Field("arrayOfBonusesInfoPanels", arrayOfBonusesInfoPanels);
    v.Field("networkInfoMenuPanel", networkInfoMenuPanel);
    v.Field("DebugText_Label", DebugText_Label);
    v.Field("removeAdsMenuPanel", removeAdsMenuPanel);
    v.Field("bonusAdsInitialView", bonusAdsInitialView);
    v.Field("bonusAdsProgressIndicator", bonusAdsProgressIndicator);
    v.Field("shownAdsCounterLabel", shownAdsCounterLabel);
    v.Field("shownAdsHoursLabel", shownAdsHoursLabel);
    v.Field("collectedTotalAdsBonusLabel", collectedTotalAdsBonusLabel);
    v.Field("arrayOfPlannedAds", arrayOfPlannedAds);
    v.Field("arrayOfShownAds", arrayOfShownAds);
    v.Operation("ReactWhenRewardedAdResultIsFailed", [this] { ReactWhenRewardedAdResultIsFailed(); });
}

void CanvasUI_Script::InitializeAllBonusButtons(bool givenStatus)
{
    for (auto* button : {&bonusA_Button, &bonusB_Button, &bonusC_Button, &bonusD_Button, &bonusE_Button, &bonusF_Button})
        SetActive(*button, givenStatus);
}

void CanvasUI_Script::RequestBonusOfType(const std::string& givenBonusType)
{
    // Stored before the ad is asked for, because GrantBonus takes no argument and learns from this
    // field what to give.
    bonusTypeUsed = givenBonusType;
    if (AdsManagerScript* ads = FindAdsManager()) ads->ShowRewardedAd();
    CloseBannerAd();
}

// Picks the grant by bonusTypeUsed. The player may be absent: the effect is then skipped, but the
// button is still hidden and the reward panel still opens.
void CanvasUI_Script::GrantBonus()
{
    engine::Log::Message("Wywolano funkcje GrantBonus()");
    PlayerControllerScript* player = _playerControllerScriptRef.Get();
    if (bonusTypeUsed == BONUS_NONE) {
        engine::Log::Message("Wnioskowano o brak bonusu bo bonusTypeUsed = " + bonusTypeUsed);
    } else if (bonusTypeUsed == "A") {
        SetActive(bonusA_Button, false);
        if (player) player->StartCoroutine(player->AddPlayerEnergy(100.0f, 0.5f));
        FinalizeSuccesfullBonusProcess();
    } else if (bonusTypeUsed == "B") {
        SetActive(bonusB_Button, false);
        if (player) player->StartCoroutine(player->ModifyPlayerHealthByGivenValue(100.0f, 0.5f));
        FinalizeSuccesfullBonusProcess();
    } else if (bonusTypeUsed == BONUS_CONTINUE_GAME) {
        // The flag is set when the offer closes, whichever way it was answered, so a grant that
        // arrives after a refusal or a second time does nothing.
        if (!wasContinueGameBonusPresentedAlready) {
            // Passing true only hides the offer. Game time, stopped when the offer opened, stays
            // stopped until CloseRewardInfoMenuPanel lets it run again.
            CloseContinueGameMenuPanel(true);
            if (player) {
                player->StartCoroutine(player->ModifyPlayerHealthByGivenValue(100.0f, 0.0f));
                player->StartContinueGrace();
            }
            FinalizeSuccesfullBonusProcess();
        }
    } else if (bonusTypeUsed.starts_with(BONUS_ADS_PREFIX) && bonusTypeUsed.size() == 14 &&
               bonusTypeUsed[12] == '0' && bonusTypeUsed[13] >= '1' && bonusTypeUsed[13] <= '6') {
        // Only types of 14 characters ending in 01 to 06 get here. The last digit becomes the step
        // number: an ending of 04 gives '4' - '0' = 4.
        ExecuteBonusAdsMechanizmNextStep(bonusTypeUsed[13] - '0');
    } else {
        const WeaponGrant* grant = nullptr;
        for (const WeaponGrant& g : WEAPON_GRANTS)
            if (bonusTypeUsed == g.type) grant = &g;
        if (!grant) {
            engine::Log::Error("Wnioskowano przyznanie nieznanego rodzaju bonusu. bonusTypeUsed = " + bonusTypeUsed);
        } else {
            engine::Ref<engine::GameObject>* buttons[] = {&bonusC_Button, &bonusD_Button, &bonusE_Button, &bonusF_Button};
            // The pointer difference is the row index. For "E" it is 2, so bonusE_Button is hidden
            // and the player gets 20 bullets for Weapon_C.
            SetActive(*buttons[grant - WEAPON_GRANTS], false);
            if (player) player->UpdateAmountOfWeaponBullets(grant->weapon, grant->bullets);
            FinalizeSuccesfullBonusProcess();
        }
    }
    // Runs after every branch, unknown types included, so another call without a new request lands
    // in the first branch and grants nothing.
    bonusTypeUsed = BONUS_NONE;
}

void CanvasUI_Script::SetBonusTypeToNone() { bonusTypeUsed = BONUS_NONE; }

// Shared ending of a successful grant. The reward page, the analytics call and the log all read
// bonusTypeUsed, so it may be overwritten only after them.
void CanvasUI_Script::FinalizeSuccesfullBonusProcess()
{
    if (bonusTypeUsed.find(BONUS_ADS_PREFIX) != std::string::npos) {
        // The counter is read before the closing call below. The result in hours is multiplied by
        // 60, so 2 is passed on as 120.
        SetExpirationAdsFreeTime(CalculateFreeTimeFromAdsInHours(bonusAdsCounter) * 60);
        CloseAdsBonusMenuPanelAndZeroCounter();
    }
    OpenRewardInfoMenuAndDisplayRequestedBonusInfo();
    if (gameManagerScriptRef) gameManagerScriptRef->AnalyticsBonus(bonusTypeUsed);
    engine::Log::Message("Bonus type: " + bonusTypeUsed + " is granted");
    bonusTypeUsed = BONUS_GRANTED;
}

void CanvasUI_Script::OpenRewardInfoMenuAndDisplayRequestedBonusInfo()
{
    // Keeps the player from changing the pause state while the panel is up;
    // CloseRewardInfoMenuPanel gives that right back.
    isAllowedToChangePauseStatusByPlayer = false;
    SetActive(rewardInfoMenuPanel, true);
    const std::string pageName = "Bonus " + bonusTypeUsed;
    // Pages are chosen by object name: type "A" shows those whose name contains "Bonus A" and
    // hides the others. Renaming a page object therefore breaks the match.
    for (const engine::Ref<engine::GameObject>& page : arrayOfBonusesInfoPanels)
        if (engine::GameObject* p = page.Get()) p->SetActive(p->name.find(pageName) != std::string::npos);
    PlayAnimation(rewardInfoMenuPanel.Get(), "Rewarded Bonus Start Anim");
    PlaySound("FX UI - Game - Bonus Info");
}

void CanvasUI_Script::CloseRewardInfoMenuPanel()
{
    for (const engine::Ref<engine::GameObject>& page : arrayOfBonusesInfoPanels) SetActive(page, false);
    SetActive(rewardInfoMenuPanel, false);
    isAllowedToChangePauseStatusByPlayer = true;
    // Time runs again only if the pause menu is not open underneath; otherwise the game stays
    // paused. A scene without a pause panel counts as not paused.
    if (!pauseMenuPanel || !pauseMenuPanel->GetActiveSelf()) {
        engine::Time::SetTimeScale(1.0f);
        isGamePaused = false;
    }
}

void CanvasUI_Script::OpenContinueGameMenuPanel()
{
    SetActive(continueGameMenuPanel, true);
    isAllowedToChangePauseStatusByPlayer = false;
    // Freezes play while the player decides. Refusing restarts time directly, accepting does so
    // through the reward panel.
    engine::Time::SetTimeScale(0.0f);
    isGamePaused = true;
}

void CanvasUI_Script::CloseContinueGameMenuPanel(bool isDecisionToContinueGame)
{
    // A refusal starts the player's dead mode and lets time run again so that it can play out.
    // Pausing stays locked and the pause button is hidden, since the run is over.
    if (!isDecisionToContinueGame) {
        if (_playerControllerScriptRef) _playerControllerScriptRef->StartDeadMode();
        isAllowedToChangePauseStatusByPlayer = false;
        SetActive(buttonPauseVariant, false);
        engine::Time::SetTimeScale(1.0f);
        isGamePaused = false;
    }
    wasContinueGameBonusPresentedAlready = true;
    SetActive(continueGameMenuPanel, false);
}
