/*
 * Registers a preparer with the scene manager during static initialisation. When called, it finds
 * the generator among the loaded roots, scans the selected level's map for the colour table rows
 * in use, and queues one load-and-warm item per template path those rows lead to. Nothing is
 * queued without a generator, for a level outside the theme table, or when the table or map cannot
 * be read.
 */
#include "level/LevelLoadPreparation.h"

#include <set>

#include "core/GameManagerScript.h"
#include "level/LevelColorMatcher.h"
#include "level/LevelGeneratorScript.h"
#include "level/LevelMap.h"
#include "level/LevelMapPasses.h"
#include "level/LevelTemplateCatalogue.h"
#include "platform/assets/AssetWarmer.h"
#include "platform/assets/Resources.h"

namespace {
const bool registered = (engine::SceneManager::AddPreparer(&LevelLoadPreparation::Prepare), true);
} // namespace

void LevelLoadPreparation::Prepare(const std::vector<std::unique_ptr<engine::GameObject>>& roots,
                                   engine::SceneManager::Work& work)
{
    const LevelGeneratorScript* generator = nullptr;
    for (const auto& root : roots)
        if (!generator) generator = root->GetComponentInChildren<LevelGeneratorScript>(true);
    const std::string& scene = GameManagerScript::staticSelectedCurrentScene;
    const int level = GameManagerScript::SceneNumberOf(scene);
    if (!generator || level < 1 || level > static_cast<int>(generator->themeArrayX.size())) return;

    std::vector<ColorToPrefabScript> table;
    std::set<int> used;
    try {
        table = generator->ColorTableRows();
        const LevelMap map = generator->ReadMap(scene);
        const LevelColorMatcher matcher(table);
        LevelMapPasses passes(&map, matcher);
        // Must run before the visit: with both corners still at (0, 0) only that one pixel would
        // be looked at.
        passes.FindWorkingArea();
        passes.VisitWorkingArea([&](int row, int, int) { used.insert(row); });
    } catch (const std::exception&) {
        return;
    }
    std::vector<ColorToPrefabScript> rows;
    for (int row : used) rows.push_back(table[size_t(row)]);
    // Levels count from 1 and themes from 0, so level 1 takes the first letter; the range check
    // above keeps the index valid.
    const char theme = generator->themeArrayX[size_t(level - 1)];
    for (const std::string& path : LevelTemplateCatalogue::PathsOfLevel(level, theme, rows))
        work.push_back([path] {
            if (const engine::GameObject* source = engine::Resources::LoadTemplate(path))
                engine::AssetWarmer::Warm(*source);
        });
}
