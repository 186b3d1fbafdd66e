#pragma once
#include <memory>
#include <vector>

#include "platform/assets/SceneManager.h"

// The level scene's head start while the loading panel shows: reads the selected level's
// map and loads every template (and what those name) that its rows and markers can copy,
// one template per item, so that building the level copies from warm caches. It reports
// nothing: the generator meets any fault again and reports it as usual.
class LevelLoadPreparation {
public:
    static void Prepare(const std::vector<std::unique_ptr<engine::GameObject>>& roots,
                        engine::SceneManager::Work& work);
};
