#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class TextLabel;
}
class AdsManagerScript;
class ApplicationBuildSettingsScript;
class AudioManagerScript;
class GameManagerScript;
class PlayerControllerScript;

// The user-interface controller of a scene, on the canvas object "Canvas UI". One class
// as the game sees it; its implementation is split by concern, one file each:
//
//   CanvasUI_Script.cpp     lifecycle, managers, the settings of every concern
//   CanvasUIMenus.cpp       start menu, level pages, info, quit, cover, guides, blocker
//   CanvasUIPause.cpp       pause, focus loss, settings sub-panel, sound toggles
//   CanvasUIDispatch.cpp    the button dispatcher and the rating gate
//   CanvasUINavigation.cpp  the back action and keyboard / gamepad focus
//   CanvasUIRoutines.cpp    the family of small delayed routines
//   CanvasUILoading.cpp     level requests handed to the loader
//   CanvasUIResults.cpp     result panels and HUD
//   CanvasUIBonuses.cpp     rewarded bonuses and ad-free time
//   CanvasUIAds.cpp         calls into the advertising front end
//   CanvasUISharing.cpp     share, screenshot, rating panel, update notice
//
// Each concern keeps its fields and operations in its own section below and lists its
// settings in its own Reflect... function.
class CanvasUI_Script : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using LabelRef = engine::Ref<engine::TextLabel>;

    // ------------------------------------------------------------ managers
    engine::Ref<ApplicationBuildSettingsScript> _applicationBuildSettingsScriptRef;
    engine::Ref<GameManagerScript> gameManagerScriptRef;
    engine::Ref<AudioManagerScript> audioManagerScriptRef;
    engine::Ref<PlayerControllerScript> _playerControllerScriptRef;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // ------------------------------------------------------------ menus and pages
    ObjectRef startMenuPanel;
    ObjectRef levelsMenusContainer;
    ObjectRef levelsMenusPanel;
    std::vector<ObjectRef> arrayOfLevelsMenu;
    ObjectRef infoMenuPanel;
    LabelRef versionNumberTextLabel;
    ObjectRef quitMenuPanel;
    ObjectRef inactivePanel;
    ObjectRef uiCovePanel;
    ObjectRef uiGuidePanel;
    ObjectRef sceneIntro;
    LabelRef levelTextLabel;

    void PreventUserClicksTemporarly(float inactiveTime = 0.5f);
    void DeactivateAllMenus();
    void DeactivateAllLevelMenus();
    void ResetLevelUIPanel();
    void ActivateStartMenuPanel();
    void OpenLevelsMenu();
    void LoadNextLevelMenu();
    void LoadPreviouLevelMenu();
    void BackFromLevelsMenu();
    void OpenInfoMenuPanel();
    void CloseInfoMenuPanel();
    void OpenQuitMenuPanel();
    void CloseQuitMenuPanel();
    void QuitGame();
    void FadeInTheUICover();
    void FadeOutTheUICover();
    void InstantFadeInTheUICover();
    void ManageTutorials(const std::string& givenTutorialName = "none");
    // The active level page's index, or -1.
    int ActiveLevelsMenuIndex() const;

    // ------------------------------------------------------------ pause and settings
    ObjectRef pauseMenuPanel;
    ObjectRef buttonsPanelPause;
    ObjectRef buttonsSettingsPanel;
    ObjectRef buttonPauseVariant;
    ObjectRef joystick;
    ObjectRef buttonActiveField;
    bool isSettingsPannelOpened = false;
    bool isGamePaused = false;
    bool isAllowedToChangePauseStatusByPlayer = false;

    void SetGameControlUIElements(bool givenState);
    void ActivatePauseLevel(bool isSoundPlayed = true);
    void DectivatePauseLevel(bool isSoundPlayed = true);
    engine::Routine ActivatePauseLevelWithDelay(float givenDelay = 1.0f, bool isSoundPlayed = true);
    void ManageSettings();
    void ManageSound(engine::GameObject& button);

    // ------------------------------------------------------------ dispatch
    // Bound to the menu buttons: acts on the event system's selected (just pressed) button.
    void ExecutePressedButtonsAction();
    // The same for a given button; what keyboard presses and tests reach.
    void ExecuteButtonsAction(engine::GameObject& pressed);
    // The next-level button: the next level, or the rating request after enough levels.
    void RunRatingGate();
    void AcceptRating();
    // "Later" keeps asking in later runs of levels, "no" stops for good.
    void AnswerRating(bool isNeverAgain);

    // ------------------------------------------------------------ navigation
    // Esc, Android's back and the gamepad's B or Back: closes whatever is open on top.
    void ExecuteBackAction();
    // The buttons that keyboard and gamepad focus move between, in reading order.
    std::vector<engine::GameObject*> FocusableButtons() const;
    engine::GameObject* GetFocusedButton() const { return _focusedButton.Get(); }
    void SetFocusedButton(engine::GameObject* button);
    // Moves the focus to the nearest button in the direction (x right, y up).
    void MoveFocus(float x, float y);
    void PressFocusedButton();
    // The button a newly opened panel focuses: NEXT or RESTART on a result, staying on the quit dialog.
    engine::GameObject* DefaultFocusButton() const;
    // The episode whose level page a house advertisement's call to action asked for (0:
    // none). It survives scene loads: an interstitial may close in the level after it.
    static inline int staticRequestedEpisodePage = 0;
    // Opens that page once a menu is up and nothing else needs the player first.
    void OpenRequestedEpisodePageWhenFree();
    void OpenLevelsMenuAtEpisode(int episode);

    // ------------------------------------------------------------ delayed utility routines
    engine::Routine ActivateObjectAfterGivenDelay(ObjectRef object, float givenDelay = 0.5f);
    engine::Routine DeactivateObjectAfterGivenDelayInRealtime(ObjectRef object, float givenDelay = 0.5f);
    engine::Routine PlayAnimationAfterGivenDelay(ObjectRef object, std::string animationName, float givenDelay = 0.5f);
    engine::Routine PlaySaundAfterGivenDelay(ObjectRef object, std::string saundName, float givenDelay = 0.5f);
    engine::Routine ActivateObjectByWaitForSeconds(ObjectRef object, float delayTime);
    engine::Routine DeactivateObjectByWaitForSeconds(ObjectRef object, float delayTime);
    engine::Routine DestroyObjectByWaitForSeconds(ObjectRef object, float delayTime);
    engine::Routine PlayAnimationAfterDelayByWaitForSeconds(ObjectRef object, std::string animationName,
                                                           float givenDelay = 0.5f);
    // Plays a state on the object's animator; logs a missing animator.
    static void PlayAnimation(engine::GameObject* object, const std::string& animationName);

    // ------------------------------------------------------------ loading
    bool isSceneLoadingProcessOngoing = false;

    void SetStaticVariableThenLoadScene(const std::string& requiredSceneToBeOpenedNext, bool isAdAllowedToShow);
    engine::Routine LoadSceneNameAfterDelay(float givenDelay, bool isAdAllowedToShow);
    void PlayAdsThenLoadScene();
    engine::Routine LoadPlayableScene(float givenDelay);
    void LoadSceneWithNoAdsBefore();
    void LoadLastPlayableLevel();
    void RestartCurrentLevel();
    void StartNextLevel();

    // ------------------------------------------------------------ results and HUD
    ObjectRef levelUIPanelRef;
    LabelRef levelNumberLabel;
    LabelRef textAwardScoreLabel;
    LabelRef textBulletsAmountLabel;
    ObjectRef buttonWeaponChange;
    ObjectRef hitEffectImageRef;
    ObjectRef uiDemoWatermarkPanel;
    ObjectRef succededMenuPanel, buttonsPanelSucceded, buttonStartNextLevel;
    ObjectRef awardImage1, awardImage2, awardImage3;
    LabelRef levelFinalNumberLabel, levelFinalStatusLabel;
    bool incrementPointsMode = false;
    LabelRef levelPointsNr_Label, levelPointsText_Label, totalPointsNr_Label, totalPointsText_Label;
    ObjectRef BestScoreImage;
    ObjectRef failedMenuPanel, buttonsPanelFailed;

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
    ObjectRef bonusA_Button, bonusB_Button, bonusC_Button, bonusD_Button, bonusE_Button, bonusF_Button;
    bool wasContinueGameBonusPresentedAlready = false;
    ObjectRef continueGameMenuPanel;
    ObjectRef rewardInfoMenuPanel;
    std::vector<ObjectRef> arrayOfBonusesInfoPanels;
    ObjectRef networkInfoMenuPanel;
    LabelRef DebugText_Label;
    ObjectRef removeAdsMenuPanel;
    int bonusAdsCounter = 0;
    ObjectRef bonusAdsInitialView, bonusAdsProgressIndicator;
    LabelRef shownAdsCounterLabel, shownAdsHoursLabel, collectedTotalAdsBonusLabel;
    std::vector<ObjectRef> arrayOfPlannedAds, arrayOfShownAds;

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
    // Also moves an end moment that has passed to an hour before now.
    bool IsTemporaryBonusAdsFreeStillValid();

    // ------------------------------------------------------------ advertising front end
    engine::Ref<AdsManagerScript> _adsManagerScriptRef;

    // Whether the front end shows ads at all (its isAdEnabled).
    bool IsAdEnabled() const;
    void ShowInterstitialAd();
    void CloseBannerAd();
    engine::Routine ifAllowedThenDisplayBannerAd(float givenDelay = 0.5f);

    // ------------------------------------------------------------ sharing, rating, update notice
    std::string gameScreenShotImagefilePath;
    std::string gameShareImagefilePath;
    // Resource path of the sprite shared with the text.
    std::string gameShareImage;
    ObjectRef rateGameGPSPanel;
    ObjectRef infoUpdateGameMenuPanel;

    engine::Routine TakeScreenshot();
    engine::Routine ShareToSocialMedia();
    void DisplayRateGameGPSPanel();
    engine::Routine CheckIfGameUpdateAvailable();
    void CloseInfoGameUpdateMenuPanel();
    // The share text: an invitation, the game's name and the store link.
    static std::string ShareMessage(const std::string& gameName);

private:
    void ReflectMenus(engine::FieldVisitor& v);
    void ReflectPause(engine::FieldVisitor& v);
    void ReflectResults(engine::FieldVisitor& v);
    void ReflectBonuses(engine::FieldVisitor& v);
    void ReflectSharing(engine::FieldVisitor& v);

    // Menus.
    engine::Routine LogPauseAllowanceAfterDelay();
    // The panels that a pause request may not cover.
    bool IsPauseBlockedByPanels() const;
    void ChangeLevelsMenuPage(int step, const char* outAnimation, const char* inAnimation);

    // Pause.
    engine::Routine FinishUnpauseAfterDelay(bool isSoundPlayed);
    void PlaySound(const std::string& name, bool isOverloapingAllowed = false);
    void StopSound(const std::string& name);

    // Navigation.
    void UpdateNavigation();
    // The panel on top, whose buttons take the focus; null when none is open.
    engine::GameObject* TopPanel() const;
    void ShowFocus();
    // Whether a confirm press on the panel counts yet.
    bool IsConfirmArmed(const engine::GameObject& panel) const;

    // Delayed routines: the one shape they all share.
    engine::Routine AfterDelay(float delay, bool realtime, std::function<void()> action);

    // Results, bonuses and ads.
    void PlaySoundInRealtime(const std::string& name, float delay);
    AdsManagerScript* FindAdsManager();
    std::string _bonusAdsSequenceType;
    // Sharing.
    bool IsNewerBuildInStore(const ApplicationBuildSettingsScript& settings) const;
    // Writes the share image; false when it is not on the disk afterwards.
    bool WriteShareImage() const;

    engine::Ref<engine::GameObject> _focusedButton;
    engine::Ref<engine::GameObject> _focusFrame;
    engine::Ref<engine::GameObject> _focusPanel;
    double _focusPanelOpenedAt = 0.0;
    // Since the last touch, keys or a pad were used.
    bool _areKeysInUse = false;
    // The pause came from an ad card taking the focus, not from the player.
    bool _isPausedForAdCard = false;
};
