// Level requests: every change of level stores its number, covers the screen and hands
// the playable scene to the loader.
#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/app/Log.h"
#include "platform/scene/Runtime.h"
#include "services/AdsHouseCardScript.h"
#include "services/AudioManagerScript.h"
#include "ui/CanvasUI_Script.h"
#include "ui/LoadingManagerScript.h"

namespace {
// Takes a level request from the menus to the loader, with an optional ad on the way. The number
// is first stored in GameManagerScript::staticSelectedCurrentScene, and the later steps read it
// from there. After the cover and a delay, LoadSceneNameAfterDelay goes either through
// PlayAdsThenLoadScene or straight to LoadPlayableScene, where both ways meet. One scene serves
// all levels, so the level number and theme travel beside its name.
constexpr const char* PLAYABLE_SCENE = "1";
}

void CanvasUI_Script::SetStaticVariableThenLoadScene(const std::string& requiredSceneToBeOpenedNext, bool isAdAllowedToShow)
{
    GameManagerScript::staticSelectedCurrentScene = requiredSceneToBeOpenedNext;
    FadeInTheUICover();
    StartCoroutine(LoadSceneNameAfterDelay(1.0f, isAdAllowedToShow));
}

// Waits in real time, so a request made while the game is paused still goes on. The ads-free bonus
// is checked after the wait and can only withdraw the permission, not grant it.
engine::Routine CanvasUI_Script::LoadSceneNameAfterDelay(float givenDelay, bool isAdAllowedToShow)
{
    co_await engine::WaitForSecondsRealtime{givenDelay};
    if (IsTemporaryBonusAdsFreeStillValid()) isAdAllowedToShow = false;
    if (IsAdEnabled() && isAdAllowedToShow)
        PlayAdsThenLoadScene();
    else
        StartCoroutine(LoadPlayableScene(0.0f));
}

void CanvasUI_Script::PlayAdsThenLoadScene()
{
    int level = GameManagerScript::SceneNumberOf(GameManagerScript::staticSelectedCurrentScene);
    FadeInTheUICover();
    if (audioManagerScriptRef) {
        audioManagerScriptRef->SetVolumeToAllActiveSoundsOfType(AudioManagerScript::SOUND_EFFECTS, 0.0f);
        audioManagerScriptRef->SetVolumeToAllActiveSoundsOfType(AudioManagerScript::MUSIC, 0.0f);
    }
    float delay = 0.0f;
    // Levels 1 and 2 load with no ad and no delay, though their sounds are silenced as well.
    if (level >= 3) {
        // The level is being left: the focus the ad takes must not bring the pause panel up.
        isAllowedToChangePauseStatusByPlayer = false;
        ShowInterstitialAd();
        delay = 1.0f;
    }
    StartCoroutine(LoadPlayableScene(delay));
}

engine::Routine CanvasUI_Script::LoadPlayableScene(float givenDelay)
{
    // Nothing suspends between the test and the set, so two requests cannot both get past here.
    // UpdateNavigation and ExecuteBackAction read the same flag to ignore input during a load.
    if (isSceneLoadingProcessOngoing) co_return;
    isSceneLoadingProcessOngoing = true;
    int level = GameManagerScript::SceneNumberOf(GameManagerScript::staticSelectedCurrentScene);
    LevelGeneratorScript* generator = GetRuntime().FindObjectOfType<LevelGeneratorScript>(true);
    char theme = 'A';
    if (generator)
        theme = generator->ReturnThemeForGivenSceneNumber(level);
    else
        engine::Log::Error("No LevelGeneratorScript in the scene: loading with theme A");
    // The fixed delay comes first, so a card that appears during it is still waited for below.
    co_await engine::WaitForSecondsRealtime{givenDelay};
    // The next level starts once the full-screen ad has gone, as where the ad stops the game.
    co_await engine::WaitUntil{[] { return !AdsHouseCardScript::shown; }};
    if (LoadingManagerScript* loader = LoadingManagerScript::Instance.Get())
        loader->LoadScene(PLAYABLE_SCENE, level, theme);
    else
        engine::Log::Error("No LoadingManagerScript: the level cannot be loaded");
}

// Loads whatever number is already stored, without the cover or the one-second wait.
void CanvasUI_Script::LoadSceneWithNoAdsBefore() { StartCoroutine(LoadPlayableScene(0.0f)); }

// The first level with status 4 wins. Failing that, the lowest status below 4 is taken, and the
// earliest on a tie: {3, 1, 1} gives index 1, so level "2". If no status is 4 or less, or the list
// is empty, level "1" loads.
void CanvasUI_Script::LoadLastPlayableLevel()
{
    const std::vector<int> empty;
    const std::vector<int>& status = gameManagerScriptRef ? gameManagerScriptRef->levelsStatusArray : empty;
    for (size_t i = 0; i < status.size(); ++i)
        if (status[i] == 4) return SetStaticVariableThenLoadScene(std::to_string(i + 1), false);
    if (status.empty()) return SetStaticVariableThenLoadScene("1", false);
    size_t lowest = 0;
    int bound = 4;
    for (size_t i = 0; i < status.size(); ++i)
        if (status[i] < bound) {
            bound = status[i];
            lowest = i;
        }
    SetStaticVariableThenLoadScene(std::to_string(lowest + 1), false);
}

void CanvasUI_Script::RestartCurrentLevel()
{
    SetStaticVariableThenLoadScene(GameManagerScript::staticSelectedCurrentScene, true);
}

// Past the last level nothing happens: with 20 levels, 19 leads to 20, but 20 fails the test.
// Without the build settings the count is 0, so no level from 0 up gets through.
void CanvasUI_Script::StartNextLevel()
{
    if (!gameManagerScriptRef) return;
    int current = GameManagerScript::SceneNumberOf(gameManagerScriptRef->currentLevelName);
    int levels = _applicationBuildSettingsScriptRef ? _applicationBuildSettingsScriptRef->levelsAmountInGame : 0;
    if (current < levels) SetStaticVariableThenLoadScene(std::to_string(current + 1), true);
}
