/*
 * Runs one scene of the game: it loads and saves progress, follows the state of play, counts
 * awards and starts the music. Awake collects the other components, points _gm at this object and
 * settles the saved values, and Start relies on that to set up the level. From then on gameStatus
 * drives the flow: whoever changes it must also call SetGameElementsAccordinglyToGameStatus, which
 * carries out the effects. Delayed steps run as coroutines and read the fields when they wake, not
 * when they were started. Scene "0" gets music and volumes but no level setup.
 */
#include "core/GameManagerScript.h"
#include "platform/ui/TextLabel.h"
#include "ui/CanvasCameraScript.h"
#include "ui/CanvasUI_Script.h"

#include <charconv>
#include <sstream>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/LocalizationScript.h"
#include "level/LevelGeneratorScript.h"
#include "player/PlayerControllerScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/app/Application.h"
#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "services/AudioManagerScript.h"
#include "services/RemoteConfigManagerScript.h"

ENGINE_REGISTER_COMPONENT(GameManagerScript);

using engine::Log;

namespace {
// Stream formatting drops trailing zeros: 1.0f gives "1", where std::to_string would give
// "1.000000".
std::string DefaultText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

// The bonus end starts an hour in the past, so until a save is loaded no ad-free time is running.
GameManagerScript::GameManagerScript()
    : timestampMomentWhenAdsBonusExpires(engine::DateTime::UtcNow().AddSeconds(-3600)),
      _dataFilePath(LocalizationScript::GAME_DATA_FILE_NAME)
{
}

int GameManagerScript::SceneNumberOf(const std::string& sceneName)
{
    int value = 0;
    auto [end, error] = std::from_chars(sceneName.data(), sceneName.data() + sceneName.size(), value);
    // The whole name must be a number that fits an int: "12" gives 12, while "12a", an empty name
    // and an overflowing one give 0. That is also the number of scene "0", so a 0 does not prove
    // that the name was "0".
    return error == std::errc() && end == sceneName.data() + sceneName.size() ? value : 0;
}

void GameManagerScript::Reflect(engine::FieldVisitor& v) { v.Field("arrayOfAwards", arrayOfAwards); }

int GameManagerScript::LevelsAmountInGame() const
{
    // Without build settings there are no levels, so Awake sizes the progress array to 0.
    return applicationBuildSettingsScriptRef ? applicationBuildSettingsScriptRef->CheckedLevelsAmountInGame() : 0;
}

void GameManagerScript::Awake()
{
    engine::Runtime& runtime = GetRuntime();
    applicationBuildSettingsScriptRef = runtime.FindObjectOfType<ApplicationBuildSettingsScript>();
    // The settings are copied once, so a later change to them does not reach these fields.
    if (ApplicationBuildSettingsScript* settings = applicationBuildSettingsScriptRef.Get()) {
        isDemoRelease = settings->isDemoRelease;
        isRatingEnabled = settings->isRatingEnabled;
        isTestModeActive = settings->isTestModeActive;
        testModeLevels = settings->testModeLevels;
        tmRangeDown = settings->tmRangeDown;
        tmRangeUp = settings->tmRangeUp;
        isAnalyticsEnabled = settings->isAnalyticsEnabled;
    } else {
        Log::Error("GameManagerScript: no ApplicationBuildSettingsScript in the scene");
    }
    _audioManagerScriptRef = runtime.FindObjectOfType<AudioManagerScript>();
    if (RemoteConfigManagerScript* remoteConfig = runtime.FindObjectOfType<RemoteConfigManagerScript>())
        remoteConfig->CollectDataFromRemoteConfig();
    CanvasUI_ScriptRef = runtime.FindObjectOfType<CanvasUI_Script>(true);
    canvasCameraScriptRef = runtime.FindObjectOfType<CanvasCameraScript>(true);

    // Must come before the loading and saving below, because BuildGameData and SaveGameDataToFile
    // work through _gm.
    _gm = this;
    currentLevelName = staticSelectedCurrentScene;
    currentSceneNumber = SceneNumberOf(currentLevelName);
    isPlayablelevel = currentLevelName != "0";
    // New entries are 0, locked. The clamp matters because a negative count cast to size_t would
    // ask for an enormous array.
    levelsStatusArray.resize(static_cast<size_t>(std::max(0, LevelsAmountInGame())), 0);

    Log::Message("------ START -------- Stan danych zapisywanych na disk: -----------------");
    Log::Message("_dataFilePath is: " + engine::Application::PersistentDataPath().string() + _dataFilePath);
    std::string chosen;
    // Normal play reads the disk in every scene. Test mode makes up its progress in scene "0", the
    // save below stores it, and the level scenes then read it back, so results won in a test carry
    // on from level to level.
    if (!isTestModeActive) {
        LoadGameDataFromFile();
        chosen = "Tryb Normalny: Pobralem dane z dysku jezeli istnialy. Resetowalem jezli nie istnialy.";
    } else if (currentLevelName == "0") {
        GenerateGivenValuesToLevelsStatusArray(testModeLevels, tmRangeDown, tmRangeUp);
        SetDefaultValueToTheDiscSavableVariables();
        chosen = "Tryb Testowy: Wygenerowalem zadane date testowe i zapisalem na dysk";
    } else {
        LoadGameDataFromFile();
        chosen = "Tryb Testowy: Pobralem date z dysku";
    }
    // Saved on all three paths, so the file also receives defaults, corrected volumes and
    // generated test progress.
    SaveGameDataToFile();
    Log::Message(chosen);
    LogSavedState();
}

void GameManagerScript::LogSavedState() const
{
    Log::Message("levelsStatusArray length = " + std::to_string(levelsStatusArray.size()));
    std::string content = "levelsStatusArray content = ";
    for (int entry : levelsStatusArray) content += std::to_string(entry) + " ";
    Log::Message(content);
    Log::Message("musicVolume = " + DefaultText(musicVolume));
    Log::Message("soundEffectsVolume = " + DefaultText(soundEffectsVolume));
    Log::Message(std::string("wasGameRatedInGooglePlayStore = ") + (wasGameRatedInGooglePlayStore ? "True" : "False"));
    Log::Message("timestampMomentWhenAdsBonusExpires = " + timestampMomentWhenAdsBonusExpires.ToText());
    Log::Message("------ END -------- Stan danych zapisywanych na disk: -----------------");
}

void GameManagerScript::Start()
{
    // The music starts after a delay, which leaves the loop below time to prepare the same sounds.
    StartCoroutine(SelectThemeBackgroundMusicWithDefaultDelay());
    _audioManagerScriptRef = GetRuntime().FindObjectOfType<AudioManagerScript>();
    // Converted during the delay, so the music does not wait when it starts.
    if (_audioManagerScriptRef)
        for (const std::string& sound : ThemeBackgroundSounds()) _audioManagerScriptRef->PrepareSound(sound);
    UpdateAllSoundsVolumes();
    currentEpisodeNr = GetEpisodeNrForGivenLevel(currentSceneNumber);
    // Everything below belongs to a level. The test is on the name, unlike the one in Update,
    // which uses the number.
    if (currentLevelName == "0") return;

    playedTime = 0.0f;
    // A level begins at normal speed, whatever time scale was in force before.
    engine::Time::SetTimeScale(1.0f);
    if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->isGamePaused = false;
    gameStatus = gameStatusEnum::Play;
    SetGameElementsAccordinglyToGameStatus();
    playerScriptRef = GetRuntime().FindObjectOfType<PlayerControllerScript>();
    collectedAwardsAmount = 0;
    // The total is the length of the award list that Reflect exposes as a field, so it depends on
    // the scene data and not on what is found at run time.
    totalAwardsAmountOnCurrentLevel = static_cast<int>(arrayOfAwards.size());
    SetCollectedAwardText();
    StartCoroutine(SetFinishPosition(0.2f));
    engine::GameObject* counters = GetRuntime().Find("Score Counters Container");
    scoreAnimatorRef = counters ? counters->GetComponent<engine::Animator>() : nullptr;
    AnalyticsLevelStart();
}

void GameManagerScript::Update()
{
    // Also true for a scene whose name is not a number, since SceneNumberOf gives 0 for it; played
    // time and cleaning then stand still.
    if (currentSceneNumber == 0) return;
    playedTime += engine::Time::DeltaTime();
    EmptyObjectsInHierarchyCleaning();
}

void GameManagerScript::EmptyObjectsInHierarchyCleaning()
{
    // Visiting the whole object tree each frame would be wasteful, so frame times are added up
    // until the period has passed.
    cleanerCounter += engine::Time::DeltaTime();
    if (!(cleanerCounter > SWEEP_PERIOD_SECONDS)) return;
    engine::Runtime& runtime = GetRuntime();
    // Matches are gathered first and destroyed afterwards, so the tree does not change while it is
    // being visited.
    std::vector<engine::GameObject*> leftovers;
    for (auto& root : runtime.GetRoots())
        root->VisitSubtree(true, [&](const engine::GameObject& o) {
            if (o.name == LEFTOVER_OBJECT_NAME) leftovers.push_back(const_cast<engine::GameObject*>(&o));
            return true;
        });
    for (engine::GameObject* o : leftovers) runtime.Destroy(o);
    // Starts again from zero and drops the overshoot, so sweeps are at least one full period
    // apart.
    cleanerCounter = 0.0f;
}

// ---------------------------------------------------------------- status

void GameManagerScript::SetGamePlay()
{
    // The field is set before the call because the method takes no argument and acts on
    // gameStatus.
    gameStatus = gameStatusEnum::Play;
    SetGameElementsAccordinglyToGameStatus();
}

// Acts each time it is called, not only when the status changes: a second call in Succeded would
// send the analytics again and start a second completion coroutine.
void GameManagerScript::SetGameElementsAccordinglyToGameStatus()
{
    switch (gameStatus) {
    case gameStatusEnum::Play:
        break;
    case gameStatusEnum::Succeded:
        AnalyticsLevelCompleted();
        // The player stops at once, while saving, points and the panel follow 0.2 seconds later in
        // ExecudeLevelCompleted.
        if (playerScriptRef) playerScriptRef->canPlayerMove = false;
        StartCoroutine(ExecudeLevelCompleted(0.2f));
        break;
    case gameStatusEnum::NotSucceded:
        AnalyticsLevelIncompleted();
        // A level left without success earns no points. The total is still worked out anew for
        // display, and unlike the success path nothing is written to the save file.
        levelPointsAmount = 0;
        totalPointsAmount = GetTotalGameplayPointsAmount();
        if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->ActivateSuccededLevelPanel(false, collectedAwardsAmount);
        if (_audioManagerScriptRef) _audioManagerScriptRef->StopAllActiveSoundsOfType(AudioManagerScript::SOUND_EFFECTS);
        DeactivateAllEnemiesOnScreen();
        break;
    case gameStatusEnum::GameOver:
        if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->ActivateFailedLevelMenuPanel();
        break;
    }
}

engine::Routine GameManagerScript::ExecudeLevelCompleted(float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    if (_audioManagerScriptRef) _audioManagerScriptRef->StopAllActiveSoundsOfType(AudioManagerScript::SOUND_EFFECTS);
    DeactivateAllEnemiesOnScreen();
    // The order matters: the result must be in the array before it is saved, and saving may
    // replace the array with one merged from another copy's file. The total and the check for a
    // next level therefore come after both.
    UpdateLevelsStatusArray();
    SaveGameDataToFile();
    levelPointsAmount = CalculateLevelPointsForGivenLevelNumber(collectedAwardsAmount, currentSceneNumber);
    totalPointsAmount = GetTotalGameplayPointsAmount();
    // The last level has no next one.
    const bool isNextLevelAllowed = currentLevelName != std::to_string(levelsStatusArray.size());
    if (CanvasUI_ScriptRef) CanvasUI_ScriptRef->ActivateSuccededLevelPanel(isNextLevelAllowed, collectedAwardsAmount);
}

void GameManagerScript::DeactivateAllEnemiesOnScreen()
{
    // Switches off the parent of the tagged object, and with it whatever else that container
    // holds. An enemy without a parent is left as it is.
    for (engine::GameObject* enemy : GetRuntime().FindGameObjectsWithTag("Enemy"))
        if (engine::GameObject* container = enemy->GetParent()) container->SetActive(false);
}

// ---------------------------------------------------------------- awards and finish

void GameManagerScript::AddOneAward()
{
    // The count rises at once, so the finish indicator can use it, while the label follows a
    // second later. With awards at 0.0 and 0.5 seconds the label shows 2 at 1.0 and 2 again at
    // 1.5, as each coroutine reads the current count.
    collectedAwardsAmount += 1;
    StartCoroutine(ShowAwardCountAfterDelay());
}

engine::Routine GameManagerScript::ShowAwardCountAfterDelay()
{
    co_await engine::WaitForSeconds{1.0f};
    SetCollectedAwardText();
    if (scoreAnimatorRef) scoreAnimatorRef->Play("addAwardAnimation");
    if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound("Awards Updating", false);
}

void GameManagerScript::SetCollectedAwardText()
{
    // Without the canvas or its label the count is still kept, just not shown.
    engine::TextLabel* label = CanvasUI_ScriptRef ? CanvasUI_ScriptRef->textAwardScoreLabel.Get() : nullptr;
    if (label) label->text = std::to_string(collectedAwardsAmount);
}

engine::Routine GameManagerScript::SetFinishPosition(float givenDelay)
{
    // Waits in real time, so a changed time scale does not stretch this delay. The finish object
    // is looked up only afterwards, which gives it time to appear.
    co_await engine::WaitForSecondsRealtime{givenDelay};
    engine::GameObject* finish = GetRuntime().Find("Finish Position(Clone)");
    engine::Transform* sprite = finish ? finish->GetTransform().Find("Main Sprite") : nullptr;
    // Null if the object or its child is not found; LoadSpriteFromResource then logs that and
    // changes nothing.
    indicatorFinishPositionSprite = sprite ? &sprite->GetGameObject() : nullptr;
    SetFinishPositionStatus(0.0f);
}

void GameManagerScript::SetFinishPositionStatus(float transitionTime)
{
    static const std::string folder = "Art/_Mandatory Elements/_Indicators/";
    // The finish turns from red to green with the first award. Further awards load the green
    // sprite again, but the sound is tied to a count of exactly 1 and is not repeated by a second
    // or third award.
    if (collectedAwardsAmount <= 0) {
        LoadSpriteFromResource(folder, "_finish_point_indicator_red");
        return;
    }
    if (collectedAwardsAmount == 1 && _audioManagerScriptRef)
        StartCoroutine(AudioManagerScript::PlaySoundAfterGivenDelayInRealtime(_audioManagerScriptRef,
                                                                              "FX Finish Point - Ready",
                                                                              transitionTime, false));
    LoadSpriteFromResource(folder, "_finish_point_indicator_green");
}

void GameManagerScript::LoadSpriteFromResource(const std::string& givenPathToSprite, const std::string& givenSpriteName)
{
    std::shared_ptr<const engine::Sprite> sprite = engine::SpriteLibrary::Load(givenPathToSprite + givenSpriteName);
    engine::GameObject* target = indicatorFinishPositionSprite.Get();
    engine::SpriteRenderer* renderer = target ? target->GetComponent<engine::SpriteRenderer>() : nullptr;
    // One message covers both cases, a sprite that did not load and a missing target or renderer,
    // so the log line alone does not tell which it was. The indicator keeps its former look.
    if (!sprite || !renderer) {
        Log::Message("Nie znaleziono sprite <" + givenSpriteName + "> w Resources: " + givenPathToSprite);
        return;
    }
    renderer->SetSprite(std::move(sprite));
}

void GameManagerScript::DisplayPointsInUI(engine::GameObject* placeToDisplay)
{
    if (canvasCameraScriptRef)
        canvasCameraScriptRef->DisplayTemporatyTextInUI(placeToDisplay,
                                                        "+" + std::to_string(GetPintsPerAwardForGivenLevel(currentSceneNumber)), 30);
}

// ---------------------------------------------------------------- music and volumes

engine::Routine GameManagerScript::SelectThemeBackgroundMusicWithDefaultDelay()
{
    co_await engine::WaitForSeconds{3.0f};
    SelectThemeBackgroundMusic();
}

// Used both to prepare the sounds in Start and to play them after the delay, so the two lists are
// built by the same rules. A level has the engine sound plus the theme's music, or the engine
// sound alone when no level generator is found.
std::vector<std::string> GameManagerScript::ThemeBackgroundSounds()
{
    if (currentLevelName == "0") return {"_Theme Music Start Panel"};
    std::vector<std::string> sounds{"FX UI - Game - Tank Engine"};
    if (LevelGeneratorScript* generator = GetRuntime().FindObjectOfType<LevelGeneratorScript>())
        sounds.push_back(std::string("_Theme Music ") + generator->currentTheme);
    return sounds;
}

void GameManagerScript::SelectThemeBackgroundMusic()
{
    if (!_audioManagerScriptRef) return;
    for (const std::string& sound : ThemeBackgroundSounds()) _audioManagerScriptRef->PlaySound(sound, false);
}

void GameManagerScript::UpdateAllSoundsVolumes()
{
    // Called from Start with the volumes that Awake loaded or set to defaults, so it must not run
    // before them.
    if (!_audioManagerScriptRef) return;
    _audioManagerScriptRef->SetVolumeToAllActiveSoundsOfType(AudioManagerScript::SOUND_EFFECTS, soundEffectsVolume);
    _audioManagerScriptRef->SetVolumeToAllActiveSoundsOfType(AudioManagerScript::MUSIC, musicVolume);
}
