/*
 * Keeps a level's running state in plain public fields, which other code can read and write
 * directly, so no setter stands between a change and the rest of the manager. Work enters through
 * the Component hooks Awake, Start and Update and through the public methods; the delayed steps
 * are private routines. Static values are shared by all managers, while the other fields belong to
 * one instance. Saved values travel as a GameDataScript record, which BuildGameData makes from the
 * fields. The other scripts are only forward declared, so a source file that works with one must
 * include its header itself.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/gameStatusEnum.h"
#include "platform/serial/DateTime.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {
class Animator;
}
class ApplicationBuildSettingsScript;
class AudioManagerScript;
class PlayerControllerScript;
class CanvasCameraScript;
class CanvasUI_Script;
// Being incomplete here is enough for the shared_ptr member and for declaring a function that
// returns the type by value. Calling BuildGameData needs the full definition.
class GameDataScript;

// The per-scene controller: which scene runs, the saved progress and settings, the
// level's status machine and its reactions, awards, the finish indicator, theme music,
// volumes and the once-a-minute sweep of leftover empty objects.
class GameManagerScript : public engine::Component {
public:
    // These statics belong to the process, not to a manager: a value written in one scene is still
    // there for the next manager, and the defaults return only with a new process or an explicit
    // reset. The scene is kept as text, so "0" has to go through SceneNumberOf to become the level
    // number 0.
    static inline std::string staticSelectedCurrentScene = "0";
    static inline int staticCounterAccomplishedLevelWithAwardsNr_3 = 0;
    static inline int staticCounterAccomplishedLevelWithAwardsNr_1or2 = 0;
    static inline engine::DateTime static_dayWhenUpdateInfoWasDisplayed{};

    static constexpr const char* LEFTOVER_OBJECT_NAME = "New Game Object";
    static constexpr float SWEEP_PERIOD_SECONDS = 60.0f;

    GameManagerScript();

    // A scene name's decimal level number; 0 for the menu and for anything not a number.
    static int SceneNumberOf(const std::string& sceneName);

    // Settings from the scene data.
    std::vector<engine::Ref<engine::GameObject>> arrayOfAwards;

    engine::Ref<PlayerControllerScript> playerScriptRef;
    engine::Ref<CanvasUI_Script> CanvasUI_ScriptRef;
    engine::Ref<CanvasCameraScript> canvasCameraScriptRef;

    // Copies of the build settings.
    engine::Ref<ApplicationBuildSettingsScript> applicationBuildSettingsScriptRef;
    bool isDemoRelease = false;
    bool isRatingEnabled = false;
    bool isTestModeActive = false;
    int testModeLevels = 0;
    int tmRangeDown = 0;
    int tmRangeUp = 0;
    bool isAnalyticsEnabled = false;

    std::string currentLevelName;
    int currentSceneNumber = 0;
    bool isPlayablelevel = false;
    int currentEpisodeNr = 1;
    // Assigning this field runs no reaction by itself; SetGameElementsAccordinglyToGameStatus is a
    // separate call.
    gameStatusEnum gameStatus = gameStatusEnum::Play;
    int collectedAwardsAmount = 0;
    int totalAwardsAmountOnCurrentLevel = 0;
    float playedTime = 0.0f;
    engine::Ref<engine::GameObject> indicatorFinishPositionSprite;
    engine::Ref<engine::Animator> scoreAnimatorRef;
    // Assigning a volume does not in itself call UpdateAllSoundsVolumes.
    float musicVolume = 1.0f;
    float soundEffectsVolume = 1.0f;
    float cleanerCounter = 0.0f;

    // Progress and points.
    std::vector<int> levelsStatusArray;
    int levelPointsAmount = 0;
    int totalPointsAmount = 0;
    // A float, unlike the two integer amounts above, so it can hold part of a point. Converting it
    // to int cuts the fraction off: 9.7 becomes 9.
    float pointsCounter = 0.0f;
    bool isResultImproved = false;

    // Saved data.
    bool wasGameRatedInGooglePlayStore = false;
    engine::DateTime timestampMomentWhenAdsBonusExpires;

    // Store versions from the remote configuration.
    std::string versionNumberPlayStore;
    // An integer orders as a number, 10 above 9. The version strings do not: compared as text,
    // "1.10" comes before "1.9".
    int bandleNumberPlayStore = 0;
    std::string versionNumberAppStore;
    int bandleNumberAppStore = 0;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Level lifecycle.
    void SetGameElementsAccordinglyToGameStatus();
    void SetGamePlay();
    void AddOneAward();
    void SetFinishPositionStatus(float transitionTime = 0.0f);
    void DisplayPointsInUI(engine::GameObject* placeToDisplay);
    void UpdateAllSoundsVolumes();
    void DeactivateAllEnemiesOnScreen();
    void EmptyObjectsInHierarchyCleaning();
    void SetCollectedAwardText();
    void LoadSpriteFromResource(const std::string& givenPathToSprite, const std::string& givenSpriteName);
    void SelectThemeBackgroundMusic();
    // What SelectThemeBackgroundMusic plays in this scene.
    std::vector<std::string> ThemeBackgroundSounds();

    // Progress, points and episodes.
    int GetEpisodeNrForGivenLevel(int givenLevelNr) const;
    int GetPintsPerAwardForGivenLevel(int giveLevelNumber) const;
    // The calculators are const and cannot assign the manager's fields, so a result counts only
    // once the caller stores it, for instance in levelPointsAmount.
    int CalculatePointsForFinishingGivenLevel(int givenLevelNumber) const;
    int CalculateLevelPointsForGivenLevelNumber(int itemsCollected, int givenLevelNumber) const;
    int GetTotalGameplayPointsAmount() const;
    void UpdateLevelsStatusArray();
    void ResetLevelsStatusArray();
    // Arguments can be left out only from the right: to choose rangeUp, a caller must also give
    // the first two. A call with none passes 0, 1 and 3.
    void GenerateGivenValuesToLevelsStatusArray(int givenLastActiveTestLevel = 0, int rangeDown = 1, int rangeUp = 3);

    // Analytics events; all but the level start obey isAnalyticsEnabled.
    void AnalyticsLevelStart();
    void AnalyticsLevelCompleted();
    void AnalyticsLevelIncompleted();
    void AnalyticsGameOver(const std::string& playerPosition);
    void AnalyticsBonus(const std::string& typeOfBonus);

    // Saved data.
    void SetDefaultValueToTheDiscSavableVariables();
    void SaveGameDataToFile();
    void LoadGameDataFromFile();
    void LoadGameDataToGameManager();
    void InitializeSoundsSettings();
    void InitializeRatingSettings();
    void InitializeAdsSettings();
    void InitializeLevelsStatusArray();
    // The save record built from this manager's values.
    GameDataScript BuildGameData() const;

    // Returns a reference into this manager; copy the string if it must outlive the manager or a
    // later change of the path.
    const std::string& GetDataFilePath() const { return _dataFilePath; }

private:
    engine::Routine ExecudeLevelCompleted(float givenDelay);
    engine::Routine SetFinishPosition(float givenDelay);
    engine::Routine SelectThemeBackgroundMusicWithDefaultDelay();
    engine::Routine ShowAwardCountAfterDelay();
    int LevelsAmountInGame() const;
    void SendAnalyticsEvent(const std::string& eventName, const std::string& extraName = "",
                            const std::string& extraValue = "") const;
    void LogSavedState() const;

    // A plain pointer that owns nothing: it does not keep its target alive and is null until it is
    // set.
    GameManagerScript* _gm = nullptr;
    // Shared ownership: the record lives as long as any shared_ptr to it does, which may be longer
    // than this manager.
    std::shared_ptr<GameDataScript> _gameData;
    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
    std::string _dataFilePath;
};
