/*
 * Tests a built level shortly after Start and can chain to the next one. Start caches the manager
 * and the build settings, then starts coroutines: one waits, runs the checks and logs the summary,
 * another stores the next level number and loads the scene again. The scene name stays the same
 * for each level, so the wanted number travels through the game manager. The counters are static
 * and therefore add up across these loads.
 */
#include "selftest/ATC_FunctionalityScript.h"

#include <sstream>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

ENGINE_REGISTER_COMPONENT(ATC_FunctionalityScript);

using engine::Log;
using T = SelfTestTally;

namespace {
constexpr const char* BOTTOM_RIGHT = "Camera Limit Bottom-Right";
constexpr const char* TOP_LEFT = "Camera Limit Top-Left";

std::string RealText(float value)
{
    // A stream prints 12.5 as "12.5", where std::to_string would give "12.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

void ATC_FunctionalityScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("isAutomatic", isAutomatic);
    v.Field("delayCheck", delayCheck);
    v.Field("delayLoadNextLevel", delayLoadNextLevel);
    v.Field("canSelectStart", canSelectStart);
    v.Field("startLevelNr", startLevelNr);
    v.Field("endLevelNr", endLevelNr);
}

void ATC_FunctionalityScript::Awake() { GetGameObject().SetActive(false); }

void ATC_FunctionalityScript::Start()
{
    engine::Runtime& runtime = GetRuntime();
    _gameManagerScriptRef = runtime.FindObjectOfType<GameManagerScript>();
    _applicationBuildSettingsScriptRef = runtime.FindObjectOfType<ApplicationBuildSettingsScript>();
    // Scene "0" is not tested; in automatic mode it only starts the walk, at startLevelNr or at
    // the number after the current one.
    if (GameManagerScript::staticSelectedCurrentScene != "0") {
        StartCoroutine(ExecuteTestForLevel(delayCheck));
        // Both coroutines count from this moment, so the load's delay includes the check's: 0.1 +
        // 0.5 s loads half a second after the tests. The last level starts no further load.
        if (isAutomatic && CurrentSceneNumber() < LevelsAmountInGame())
            StartCoroutine(LoadNextSceneWithDelay(delayCheck + delayLoadNextLevel));
    } else if (isAutomatic) {
        if (canSelectStart) StartCoroutine(LoadGivenSceneWithDelay(startLevelNr, delayCheck));
        else StartCoroutine(LoadNextSceneWithDelay(delayCheck));
    }
}

int ATC_FunctionalityScript::CurrentSceneNumber() const
{
    return _gameManagerScriptRef ? _gameManagerScriptRef->currentSceneNumber : 0;
}

int ATC_FunctionalityScript::LevelsAmountInGame() const
{
    // Without build settings the amount is 0, so no level from 1 up passes the limit in LoadLevel
    // and the walk ends.
    return _applicationBuildSettingsScriptRef ? _applicationBuildSettingsScriptRef->levelsAmountInGame : 0;
}

engine::Routine ATC_FunctionalityScript::ExecuteTestForLevel(float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    ExecuteTests();
    ShowResult();
}

engine::Routine ATC_FunctionalityScript::LoadNextSceneWithDelay(float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    // The current number is read after the wait, not when the coroutine starts.
    LoadLevel(CurrentSceneNumber() + 1);
}

engine::Routine ATC_FunctionalityScript::LoadGivenSceneWithDelay(int givenScene, float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    LoadLevel(givenScene);
}

void ATC_FunctionalityScript::LoadLevel(int number)
{
    // Both forms of the number are stored before the load, since the static text outlives the
    // scene and Start reads it again.
    if (_gameManagerScriptRef) _gameManagerScriptRef->currentSceneNumber = number;
    GameManagerScript::staticSelectedCurrentScene = std::to_string(number);
    // Both limits are inclusive: with 30 levels and endLevelNr 12, level 12 still loads and 13
    // ends the walk. An endLevelNr of 0 loads no level from 1 up.
    if (number <= LevelsAmountInGame() && number <= endLevelNr) LoadSceneTesting();
}

void ATC_FunctionalityScript::LoadSceneTesting() { engine::SceneManager::Get().LoadScene(LEVEL_SCENE); }

std::string ATC_FunctionalityScript::ErrorStart(std::string_view checkName) const
{
    return "Level Nr = " + T::Text(CurrentSceneNumber()) + " | " + std::string(checkName);
}

void ATC_FunctionalityScript::CountObjectsWithTag(std::string_view checkName, std::string_view tag, int expected)
{
    const int count = static_cast<int>(GetRuntime().FindGameObjectsWithTag(tag).size());
    // Count records the outcome and also returns it, so an error is logged only for a failed
    // check.
    if (!T::Count(Counters(), count == expected))
        Log::Error(ErrorStart(checkName) + " FAILED. Expected " + T::Text(expected) + ", but is " + T::Text(count));
}

void ATC_FunctionalityScript::CheckObjectExists(std::string_view checkName, std::string_view objectName)
{
    const bool found = GetRuntime().Find(objectName) != nullptr;
    if (!T::Count(Counters(), found))
        Log::Error(ErrorStart(checkName) + " FAILED. Expected to find " + std::string(objectName));
}

void ATC_FunctionalityScript::CheckCameraRange()
{
    const engine::GameObject* bottomRight = GetRuntime().Find(BOTTOM_RIGHT);
    const engine::GameObject* topLeft = GetRuntime().Find(TOP_LEFT);
    float distanceX = 0.0f, distanceY = 0.0f;
    // If a limit is missing, the distances stay 0 and the error shows zeros; this check then fails
    // as well as the one for the missing object.
    if (bottomRight && topLeft) {
        const engine::Vector3 br = bottomRight->GetTransform().GetPosition();
        const engine::Vector3 tl = topLeft->GetTransform().GetPosition();
        // The signs assume y grows upward: top-left (-5, 4) and bottom-right (5, -4) give 10 and
        // 8, while swapped limits give negative spans and fail.
        distanceX = br.x - tl.x;
        distanceY = tl.y - br.y;
    }
    const bool inRange = bottomRight && topLeft && distanceX > MIN_CAMERA_SPAN_X && distanceY > MIN_CAMERA_SPAN_Y;
    if (!T::Count(Counters(), inRange))
        Log::Error(ErrorStart("ATC_Check_MainCameraPositionRange") + " FAILED. because observed_DistanceX = " +
            RealText(distanceX) + ", observed_DistanceY = " + RealText(distanceY));
}

void ATC_FunctionalityScript::ExecuteTests()
{
    // The counts are exact, so two players fail just as none does. One run adds six outcomes, and
    // three levels therefore bring the total to 18.
    CountObjectsWithTag("ATC_Check_MandatoryElement_Player", "Player", 1);
    CountObjectsWithTag("ATC_Check_MandatoryElement_FinishPoint", "Finish", 1);
    CountObjectsWithTag("ATC_Check_MandatoryElement_Award", "Cheese", 3);
    CheckObjectExists("ATC_Check_MandatoryElement_CameraLimitBottomRight", BOTTOM_RIGHT);
    CheckObjectExists("ATC_Check_MandatoryElement_CameraLimitTopLeft", TOP_LEFT);
    CheckCameraRange();
}

std::string ATC_FunctionalityScript::ResultText() const
{
    const ApplicationBuildSettingsScript* settings = _applicationBuildSettingsScriptRef.Get();
    // ANDROID is only the label used when the scene has no build settings.
    return T::Summary(GetGameObject().name, settings ? settings->usedPlatformType : platformUsedEnum::ANDROID, Counters());
}

void ATC_FunctionalityScript::ShowResult()
{
    Log::Message(ResultText());
    _hasShownResult = true;
}
