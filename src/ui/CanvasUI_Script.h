#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class TextLabel;
}
class AdsManagerScript;
class AudioManagerScript;
class GameManagerScript;
class PlayerControllerScript;

// The user-interface controller of a scene, on the canvas object "Canvas UI". One class as
// the game sees it; its concerns live in files of their own.
class CanvasUI_Script : public engine::Component {
public:
    // ------------------------------------------------------------ menus, pause and settings
    engine::Ref<engine::GameObject> pauseMenuPanel;
    engine::Ref<engine::GameObject> buttonPauseVariant;
    bool isGamePaused = false;
    bool isAllowedToChangePauseStatusByPlayer = false;

    // ------------------------------------------------------------ results and HUD
    engine::Ref<engine::GameObject> levelUIPanelRef;
    engine::Ref<engine::TextLabel> levelNumberLabel;
    engine::Ref<engine::TextLabel> textAwardScoreLabel;
    engine::Ref<engine::TextLabel> textBulletsAmountLabel;
    engine::Ref<engine::GameObject> buttonWeaponChange;
    engine::Ref<engine::GameObject> hitEffectImageRef;
    engine::Ref<engine::GameObject> uiDemoWatermarkPanel;
    engine::Ref<engine::GameObject> succededMenuPanel;
    engine::Ref<engine::GameObject> buttonsPanelSucceded;
    engine::Ref<engine::GameObject> buttonStartNextLevel;
    engine::Ref<engine::GameObject> awardImage1;
    engine::Ref<engine::GameObject> awardImage2;
    engine::Ref<engine::GameObject> awardImage3;
    engine::Ref<engine::TextLabel> levelFinalNumberLabel;
    engine::Ref<engine::TextLabel> levelFinalStatusLabel;
    bool incrementPointsMode = false;
    engine::Ref<engine::TextLabel> levelPointsNr_Label;
    engine::Ref<engine::TextLabel> levelPointsText_Label;
    engine::Ref<engine::TextLabel> totalPointsNr_Label;
    engine::Ref<engine::TextLabel> totalPointsText_Label;
    engine::Ref<engine::GameObject> BestScoreImage;
    engine::Ref<engine::GameObject> failedMenuPanel;
    engine::Ref<engine::GameObject> buttonsPanelFailed;

    void ActivateSuccededLevelPanel(bool isNextLevelAllowed, int collectedAwardsAmount);
    void ActivateFailedLevelMenuPanel();
    void DisplayPointsIncrementing();
    void SetCurrentLevelText();
    void ChangeButtonChildImage(engine::GameObject* givenButton, const std::string& givenArtName);
    engine::Routine DisableHitEffectWithGivenDelay(float givenDelay = 0.2f);

    // ------------------------------------------------------------ bonuses
    static constexpr const char* BONUS_NONE = "None";
    static constexpr const char* BONUS_GRANTED = "NA";
    static constexpr const char* BONUS_CONTINUE_GAME = "Z Continue Game";
    static constexpr const char* BONUS_ADS_PREFIX = "Z Bonus_Ads_";

    std::string bonusTypeUsed = BONUS_NONE;
    engine::Ref<engine::GameObject> bonusA_Button;
    engine::Ref<engine::GameObject> bonusB_Button;
    engine::Ref<engine::GameObject> bonusC_Button;
    engine::Ref<engine::GameObject> bonusD_Button;
    engine::Ref<engine::GameObject> bonusE_Button;
    engine::Ref<engine::GameObject> bonusF_Button;
    bool wasContinueGameBonusPresentedAlready = false;
    engine::Ref<engine::GameObject> continueGameMenuPanel;
    engine::Ref<engine::GameObject> rewardInfoMenuPanel;
    std::vector<engine::Ref<engine::GameObject>> arrayOfBonusesInfoPanels;
    engine::Ref<engine::GameObject> networkInfoMenuPanel;
    engine::Ref<engine::TextLabel> DebugText_Label;
    engine::Ref<engine::GameObject> removeAdsMenuPanel;
    int bonusAdsCounter = 0;
    engine::Ref<engine::GameObject> bonusAdsInitialView;
    engine::Ref<engine::GameObject> bonusAdsProgressIndicator;
    engine::Ref<engine::TextLabel> shownAdsCounterLabel;
    engine::Ref<engine::TextLabel> shownAdsHoursLabel;
    engine::Ref<engine::TextLabel> collectedTotalAdsBonusLabel;
    std::vector<engine::Ref<engine::GameObject>> arrayOfPlannedAds;
    std::vector<engine::Ref<engine::GameObject>> arrayOfShownAds;

    static int CalculateFreeTimeFromAdsInHours(int givenKey);
    static int CalculateFreeTimeFromAdsInMinutes(int givenKey);

    void InitializeAllBonusButtons(bool givenStatus);
    void RequestBonusOfType(const std::string& givenBonusType);
    void GrantBonus();
    void SetBonusTypeToNone();
    void FinalizeSuccesfullBonusProcess();
    void OpenRewardInfoMenuAndDisplayRequestedBonusInfo();
    void CloseRewardInfoMenuPanel();
    void OpenContinueGameMenuPanel();
    void CloseContinueGameMenuPanel(bool isDecisionToContinueGame);
    void OpenAdsBonusMenuPanel();
    void CloseAdsBonusMenuPanelAndZeroCounter();
    void ExecuteBonusAdsMechanizmNextStep(int counterLimit);
    engine::Routine PlayNextAdWithDelay(float givenDelay = 0.5f);
    void UpdateBonusAdsProgressIndicator(int adsAmountToDisplay, int adsAlreadyDisplayed);
    void ReactWhenRewardedAdResultIsFailed();
    void EnsureCorrectBonusAdsIsSelected();
    void SetExpirationAdsFreeTime(int givenTimeInMinutes);
    bool IsTemporaryBonusAdsFreeStillValid();
    void CloseBannerAd();
    engine::Routine ifAllowedThenDisplayBannerAd(float givenDelay = 0.5f);

    // ------------------------------------------------------------ lifecycle
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void ReflectResultsAndHud(engine::FieldVisitor& v);
    void ReflectBonuses(engine::FieldVisitor& v);
    void PlaySound(const std::string& name, bool isOverloapingAllowed = false);
    void PlaySoundInRealtime(const std::string& name, float delay);
    engine::Routine PlayAnimationInRealtime(engine::Ref<engine::GameObject> target, std::string state, float delay);

    engine::Ref<GameManagerScript> gameManagerScriptRef;
    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
    engine::Ref<AdsManagerScript> _adsManagerScriptRef;
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;
    std::string _bonusAdsSequenceType;
};
