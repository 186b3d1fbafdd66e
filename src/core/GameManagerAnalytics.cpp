// The game manager's analytics events.
#include "core/GameManagerScript.h"

#include "platform/app/Application.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"

// Carries the version and level number alone, while the other events go through SendAnalyticsEvent
// and add awards and played time.
void GameManagerScript::AnalyticsLevelStart()
{
    engine::Services::Get<engine::AnalyticsService>().SendCustomEvent(
        "Level Started", {{"App Version ", std::string(engine::Application::Version())}, {"Level Nr", currentSceneNumber}});
}

void GameManagerScript::AnalyticsLevelCompleted() { SendAnalyticsEvent("Level Completed"); }

void GameManagerScript::AnalyticsLevelIncompleted() { SendAnalyticsEvent("Level Incompleted"); }

void GameManagerScript::AnalyticsGameOver(const std::string& playerPosition)
{
    SendAnalyticsEvent("Game Over", "Player Position", playerPosition);
}

void GameManagerScript::AnalyticsBonus(const std::string& typeOfBonus)
{
    SendAnalyticsEvent("Bonus", "Bonus Type", typeOfBonus);
}

// The four common parameters, then the event's own one if it has one.
void GameManagerScript::SendAnalyticsEvent(const std::string& eventName, const std::string& extraName,
                                           const std::string& extraValue) const
{
    // Awake copies this flag from the build settings, so events sent through here depend on Awake
    // having run.
    if (!isAnalyticsEnabled) return;
    // The space at the end of "App Version " is part of the key, and trimming it would report a
    // different parameter. Played time is cut to whole seconds, so 59.9 is sent as 59.
    std::vector<engine::AnalyticsParameter> parameters = {
        {"App Version ", std::string(engine::Application::Version())},
        {"Level Nr", currentSceneNumber},
        {"Awards Collected", collectedAwardsAmount},
        {"Played Time", static_cast<int>(playedTime)},
    };
    // An empty name means the event has no parameter of its own, and extraValue is then ignored.
    if (!extraName.empty()) parameters.push_back({extraName, extraValue});
    engine::Services::Get<engine::AnalyticsService>().SendCustomEvent(eventName, parameters);
}
