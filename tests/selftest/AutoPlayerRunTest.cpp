#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameDataStore.h"

namespace {

// The built-in player's run goes through the game's own completion, so the save after it
// is a player's: each level finished with its awards, the next one open.
class AutoPlayerRunTest : public ::testing::Test {
protected:
    AutoPlayerRunTest() : folder(std::filesystem::path(TANKRAID_BINARY_DIR) / "test-output/autoplayer-run")
    {
        std::filesystem::remove_all(folder);
    }

    int Play(int from, int to) const
    {
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"" TANKRAID_BINARY_DIR
                                    "/tankraid\" --headless --autoplay --harmless-enemies --seed 1 --from " +
            std::to_string(from) + " --to " + std::to_string(to) + " --data-dir \"" + (folder / "data").string() +
            "\" --cache-dir \"" + (folder / "cache").string() + "\" > \"" + (folder / "out.txt").string() + "\" 2>&1";
        std::filesystem::create_directories(folder);
        return std::system(command.c_str());
    }

    std::vector<int32_t> Progress(size_t levels) const
    {
        const auto saved = GameDataStore((folder / "data").string(), "/GameData.dat").Load();
        if (!saved || !saved->LevelsStatusArrayData()) return {};
        const std::vector<int32_t>& all = *saved->LevelsStatusArrayData();
        return {all.begin(), all.begin() + static_cast<long>(std::min(levels, all.size()))};
    }

    std::filesystem::path folder;
};

TEST_F(AutoPlayerRunTest, SavesEachLevelOfTheRangeAndTheNextRunCarriesIt)
{
    ASSERT_EQ(Play(1, 2), 0);
    EXPECT_EQ(Progress(4), (std::vector<int32_t>{3, 3, 4, 0}));
    // The run's end waits for the last level's result, so its save is there too.
    ASSERT_EQ(Play(3, 3), 0);
    EXPECT_EQ(Progress(4), (std::vector<int32_t>{3, 3, 3, 4}));
}

} // namespace
