#pragma once
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "selftest/SelfTestTally.h"

class ApplicationBuildSettingsScript;
class GameManagerScript;

// Developer self-test of the built level: one player, one finish, three awards and both
// camera limits spanning a sensible area. In automatic mode it then loads the next level,
// so one run walks a range of levels with cumulative counters. It switches its own object
// off at creation and runs only when the object is switched on again.
class ATC_FunctionalityScript : public engine::Component {
public:
    static inline int testsTotal = 0;
    static inline int testsPassed = 0;
    static inline int testsFailed = 0;
    static constexpr const char* LEVEL_SCENE = "1";
    static constexpr float MIN_CAMERA_SPAN_X = 1.0f;
    static constexpr float MIN_CAMERA_SPAN_Y = 3.0f;

    bool isAutomatic = false;
    float delayCheck = 0.1f;
    float delayLoadNextLevel = 0.0f;
    bool canSelectStart = false;
    int startLevelNr = 1;
    int endLevelNr = 0;

    static SelfTestTally::Counters Counters() { return {testsTotal, testsPassed, testsFailed}; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void ExecuteTests();
    void ShowResult();
    engine::Routine ExecuteTestForLevel(float givenDelay);
    engine::Routine LoadNextSceneWithDelay(float givenDelay);
    engine::Routine LoadGivenSceneWithDelay(int givenScene, float givenDelay);
    void LoadSceneTesting();

    std::string ResultText() const;
    bool HasShownResult() const { return _hasShownResult; }

private:
    void CountObjectsWithTag(std::string_view checkName, std::string_view tag, int expected);
    void CheckObjectExists(std::string_view checkName, std::string_view objectName);
    void CheckCameraRange();
    void LoadLevel(int number);
    std::string ErrorStart(std::string_view checkName) const;
    int CurrentSceneNumber() const;
    int LevelsAmountInGame() const;

    engine::Ref<GameManagerScript> _gameManagerScriptRef;
    engine::Ref<ApplicationBuildSettingsScript> _applicationBuildSettingsScriptRef;
    bool _hasShownResult = false;
};
