#pragma once
#include "core/ApplicationBuildSettingsScript.h"
#include "platform/scene/Runtime.h"

// This game's numbers that the game manager reads: 100 levels in episodes of 10.
inline ApplicationBuildSettingsScript* AddBuildSettingsForTests(engine::Runtime& runtime)
{
    auto* settings = runtime.CreateGameObject("Build Settings")->AddComponent<ApplicationBuildSettingsScript>();
    settings->levelsAmountInGame = 100;
    settings->levelsPerEpisode = 10;
    for (int t = 10; t <= 100; t += 10) settings->episodesTresholdsArray.push_back(t);
    return settings;
}
