#include "FaultyFileCalls.h"
#include "core/GameDataStore.h"
#include "input/ControlSettingsFile.h"

#include "platform/app/DataFolderLock.h"
#include "platform/app/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A file of the player's that is replaced whole: how to write the old content or the new,
// and which of the two the next start reads (nothing when it reads neither: a mix, or a
// file it refuses).
struct Writer {
    const char* name;
    std::function<bool(const fs::path& folder, bool next)> save;
    std::function<std::optional<bool>(const fs::path& folder)> readsNext;
    // Steps the write of the new content takes at least: a fault is tried at each.
    int leastSteps;
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

GameDataScript Progress(bool next)
{
    std::vector<int32_t> levels = {3, 2, 4};
    if (next) {
        levels.assign(100, 3);
        levels.push_back(4);
    }
    GameDataScript data;
    data.SetLevelsStatusArrayData(std::move(levels));
    return data;
}

GameDataStore Store(const fs::path& folder) { return GameDataStore(folder.string(), "/GameData.dat"); }

ControlSettings Controls(bool next) { return next ? ControlSettings{0.9f, 0.5f, true} : ControlSettings{1.2f, 1.0f, false}; }

fs::path ControlsFile(const fs::path& folder) { return folder / ControlSettingsFile::FILE_NAME; }

const Writer WRITERS[] = {
    {"SaveFile", [](const fs::path& folder, bool next) { return Store(folder).Save(Progress(next)); },
        [](const fs::path& folder) -> std::optional<bool> {
            const auto loaded = Store(folder).Load();
            if (!loaded) return std::nullopt;
            const std::vector<int32_t> progress = *loaded->LevelsStatusArrayData();
            if (progress == *Progress(false).LevelsStatusArrayData()) return false;
            if (progress == *Progress(true).LevelsStatusArrayData()) return true;
            return std::nullopt;
        },
        10},
    {"ControlSettings", [](const fs::path& folder, bool next) { return ControlSettingsFile::Write(ControlsFile(folder), Controls(next)); },
        [](const fs::path& folder) -> std::optional<bool> {
            const ControlSettingsFile::Result read = ControlSettingsFile::Read(ControlsFile(folder));
            if (!read.error.empty()) return std::nullopt;
            if (read.settings == Controls(false)) return false;
            if (read.settings == Controls(true)) return true;
            return std::nullopt;
        },
        6},
};

class CrashSafeSaveTest : public testing::TestWithParam<std::tuple<Writer, FaultyFileCalls::Mode>> {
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
    // Files in the folder but the writer's lock.
    size_t Files() const
    {
        return static_cast<size_t>(std::count_if(fs::directory_iterator(_folder), {},
            [](const fs::directory_entry& entry) { return entry.path().filename() != engine::DataFolderLock::FILE_NAME; }));
    }

    fs::path _folder;
    engine::LogCapture _log;
};

// A write cut off or failing at any step: the next start reads the old content or the
// new, never a mix and never nothing, and writes again as usual.
TEST_P(CrashSafeSaveTest, TheNextStartReadsTheOldFileOrTheNewOneAfterEveryStep)
{
    const auto& [writer, mode] = GetParam();
    int k = 1;
    int sawOld = 0;
    int sawNew = 0;
    for (;; ++k) {
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        ASSERT_TRUE(writer.save(_folder, false));
        bool reached = false;
        bool saved = false;
        {
            FaultyFileCalls faulty(mode, k);
            try {
                saved = writer.save(_folder, true);
            } catch (const SimulatedCrash&) {
            }
            reached = faulty.Reached();
        }
        const std::optional<bool> next = writer.readsNext(_folder);
        ASSERT_TRUE(next.has_value()) << "step " << k << ": neither the old file nor the new one";
        (*next ? sawNew : sawOld)++;
        if (mode == FaultyFileCalls::Mode::Fail) EXPECT_EQ(saved, *next) << "step " << k;
        if (!reached) break;
        ASSERT_TRUE(writer.save(_folder, false)) << "step " << k;
        EXPECT_EQ(Files(), 1u) << "nothing is left beside the file, step " << k;
    }
    EXPECT_GT(k, writer.leastSteps) << "the write took several steps";
    EXPECT_GT(sawOld, writer.leastSteps / 2);
    EXPECT_GT(sawNew, 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, CrashSafeSaveTest,
    testing::Combine(testing::ValuesIn(WRITERS), testing::Values(FaultyFileCalls::Mode::Fail, FaultyFileCalls::Mode::Stop)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
            (std::get<1>(info.param) == FaultyFileCalls::Mode::Fail ? "Fail" : "Stop");
    });

} // namespace
