// Progress, points and episodes of the game manager.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"

using engine::Log;

// Counts the thresholds strictly below the level and adds one. With thresholds 10 and 20, level 10
// is in episode 1, level 11 in episode 2 and level 21 in episode 3. The loop stops at the first
// threshold that is not below, so the array must be ascending. Without build settings the answer
// is 1.
int GameManagerScript::GetEpisodeNrForGivenLevel(int givenLevelNr) const
{
    int below = 0;
    if (applicationBuildSettingsScriptRef)
        for (int threshold : applicationBuildSettingsScriptRef->episodesTresholdsArray) {
            if (!(threshold < givenLevelNr)) break;
            ++below;
        }
    return below + 1;
}

int GameManagerScript::GetPintsPerAwardForGivenLevel(int giveLevelNumber) const
{
    return 30 * GetEpisodeNrForGivenLevel(giveLevelNumber);
}

int GameManagerScript::CalculatePointsForFinishingGivenLevel(int givenLevelNumber) const { return 5 * givenLevelNumber; }

// Two awards on level 3 in episode 1 give 5 * 3 + 2 * 30 = 75. Counts outside 1 to 3 give 0, which
// lets the total pass raw status entries: 0 (not reached) and 4 (open but unfinished) add nothing.
int GameManagerScript::CalculateLevelPointsForGivenLevelNumber(int itemsCollected, int givenLevelNumber) const
{
    if (itemsCollected < 1 || itemsCollected > 3) return 0;
    return CalculatePointsForFinishingGivenLevel(givenLevelNumber) +
           itemsCollected * GetPintsPerAwardForGivenLevel(givenLevelNumber);
}

int GameManagerScript::GetTotalGameplayPointsAmount() const
{
    // The entries come from the save file, as many as it holds (its size bounds them to far
    // fewer than a million): the sum stops at the largest int instead of overflowing.
    constexpr int64_t MOST = std::numeric_limits<int>::max();
    int64_t sum = 0;
    for (size_t i = 0; i < levelsStatusArray.size() && sum < MOST; ++i)
        sum += CalculateLevelPointsForGivenLevelNumber(levelsStatusArray[i], static_cast<int>(i) + 1);
    const int total = static_cast<int>(std::min(sum, MOST));
    Log::Message("totalPointsAmount = " + std::to_string(total));
    return total;
}

// Records the result of the level just finished. Entries 1 to 3 hold the best award count, and 4
// marks the open level. Finishing level 2 of {2, 4, 0} with three awards gives {2, 3, 4}.
void GameManagerScript::UpdateLevelsStatusArray()
{
    int n = 0;
    // A scene name that does not begin with a number makes stoi throw, and progress then stays as
    // it was.
    try {
        n = std::stoi(currentLevelName);
    } catch (const std::exception&) {
        return;
    }
    if (n < 1 || n > static_cast<int>(levelsStatusArray.size())) return;
    int& entry = levelsStatusArray[static_cast<size_t>(n - 1)];
    int awards = collectedAwardsAmount;
    if (entry == 4) {
        entry = awards;
        if (n < static_cast<int>(levelsStatusArray.size())) {
            levelsStatusArray[static_cast<size_t>(n)] = 4;
            isResultImproved = true;
        } else {
            isResultImproved = false;
        }
    } else if (entry >= 1 && entry <= 3) {
        // A replay can raise a stored result but not lower it, and an equal count is no
        // improvement.
        if (awards > entry) {
            entry = awards;
            isResultImproved = true;
        } else {
            isResultImproved = false;
        }
    }
}

void GameManagerScript::ResetLevelsStatusArray()
{
    // The first level starts open and the rest unreached, so five levels give {4, 0, 0, 0, 0}. The
    // minimum of 1 keeps level 1 available even when the level count is 0.
    levelsStatusArray.assign(1, 4);
    levelsStatusArray.resize(static_cast<size_t>(std::max(1, LevelsAmountInGame())), 0);
}

void GameManagerScript::GenerateGivenValuesToLevelsStatusArray(int givenLastActiveTestLevel, int rangeDown, int rangeUp)
{
    if (givenLastActiveTestLevel == 0) return;
    // k is the zero-based index of the open level. With 20 levels and a test level of 5 it is 4:
    // indexes 0 to 3 get random results, index 4 gets 4 and the rest get 0.
    int k = std::min(LevelsAmountInGame(), givenLastActiveTestLevel) - 1;
    for (size_t i = 0; i < levelsStatusArray.size(); ++i) {
        int index = static_cast<int>(i);
        if (index < k) {
            if (rangeUp < rangeDown) {
                Log::Warning("TEST MODE could not generate numbers in requested range.");
                levelsStatusArray[i] = engine::Random::Range(1, 4);
            } else {
                if (rangeDown < 2) rangeDown = 1;
                if (rangeUp > 3) rangeUp = 3;
                levelsStatusArray[i] = engine::Random::Range(rangeDown, rangeUp + 1);
            }
        } else if (index == k) {
            levelsStatusArray[i] = 4;
        } else {
            levelsStatusArray[i] = 0;
        }
    }
}
