#include "FaultyFileCalls.h"
#include "core/GameDataStore.h"

#include "platform/app/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

GameDataScript Progress(std::vector<int32_t> levels)
{
    GameDataScript data;
    data.SetLevelsStatusArrayData(std::move(levels));
    return data;
}

class CrashSafeSaveTest : public testing::TestWithParam<FaultyFileCalls::Mode> {
protected:
    CrashSafeSaveTest()
    {
        std::string pattern = (fs::temp_directory_path() / "crashsafe-XXXXXX").string();
        _folder = mkdtemp(pattern.data());
        engine::Log::SetEchoToStandardError(false);
    }
    ~CrashSafeSaveTest() override
    {
        engine::Log::SetEchoToStandardError(true);
        fs::remove_all(_folder);
    }
    GameDataStore Store() const { return GameDataStore(_folder.string(), "/GameData.dat"); }
    size_t Files() const { return static_cast<size_t>(std::distance(fs::directory_iterator(_folder), {})); }

    fs::path _folder;
    engine::LogCapture _log;
};

// A save cut off or failing at any step: the next start loads the old progress or the
// new, never a mix and never nothing, and saves again as usual.
TEST_P(CrashSafeSaveTest, TheNextStartLoadsTheOldSaveOrTheNewOneAfterEveryStep)
{
    const std::vector<int32_t> old = {3, 2, 4};
    std::vector<int32_t> next(100, 3);
    next.push_back(4);
    int k = 1;
    int sawOld = 0;
    int sawNew = 0;
    for (;; ++k) {
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        ASSERT_TRUE(Store().Save(Progress(old)));
        bool reached = false;
        bool saved = false;
        {
            FaultyFileCalls faulty(GetParam(), k);
            try {
                saved = Store().Save(Progress(next));
            } catch (const SimulatedCrash&) {
            }
            reached = faulty.Reached();
        }
        const auto loaded = Store().Load();
        ASSERT_TRUE(loaded.has_value()) << "step " << k;
        const std::vector<int32_t> progress = *loaded->LevelsStatusArrayData();
        ASSERT_TRUE(progress == old || progress == next) << "step " << k;
        (progress == old ? sawOld : sawNew)++;
        if (GetParam() == FaultyFileCalls::Mode::Fail) EXPECT_EQ(saved, progress == next) << "step " << k;
        if (!reached) break;
        ASSERT_TRUE(Store().Save(Progress({4}))) << "step " << k;
        EXPECT_EQ(Files(), 1u) << "nothing is left beside the save, step " << k;
    }
    EXPECT_GT(k, 10) << "the save took several steps";
    EXPECT_GT(sawOld, 5);
    EXPECT_GT(sawNew, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, CrashSafeSaveTest,
    testing::Values(FaultyFileCalls::Mode::Fail, FaultyFileCalls::Mode::Stop),
    [](const auto& info) { return info.param == FaultyFileCalls::Mode::Fail ? "Fail" : "Stop"; });

} // namespace
