#include "ChildProcess.h"
#include "FaultyFileCalls.h"
#include "core/GameDataStore.h"
#include "input/ControlSettingsFile.h"
#include "platform/serial/AtomicFile.h"

#include "platform/app/DataFolderLock.h"
#include "platform/app/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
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
    // The old progress has 3 entries and the new one 101 (100 assigned, one appended), so the two
    // files differ in length as well as in content.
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

// All three values differ between the two settings, so a mix of old and new fields equals neither
// and is reported as nullopt.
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

class SaveFolderTest : public testing::Test {
protected:
    SaveFolderTest()
    {
        std::string pattern = (fs::temp_directory_path() / "crashsafe-XXXXXX").string();
        _folder = mkdtemp(pattern.data());
        engine::Log::SetEchoToStandardError(false);
    }
    ~SaveFolderTest() override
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

class CrashSafeSaveTest : public SaveFolderTest,
                          public testing::WithParamInterface<std::tuple<Writer, FaultyFileCalls::Mode>> {};
class TwoProcessSaveTest : public SaveFolderTest, public testing::WithParamInterface<Writer> {};

// A write cut off or failing at any step: the next start reads the old content or the
// new, never a mix and never nothing, and writes again as usual.
TEST_P(CrashSafeSaveTest, TheNextStartReadsTheOldFileOrTheNewOneAfterEveryStep)
{
    const auto& [writer, mode] = GetParam();
    int k = 1;
    int sawOld = 0;
    int sawNew = 0;
    // The loop has no upper bound of its own: it ends at the first k that the write never reaches.
    // A write of 12 steps gives rounds 1 to 12 with a fault and a last round, 13, without one.
    for (;; ++k) {
        // Each round starts from an empty folder, so what an earlier fault left behind cannot
        // affect this one.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        ASSERT_TRUE(writer.save(_folder, false));
        bool reached = false;
        bool saved = false;
        {
            // The inner scope ends the fault injection before the file is read back, and Reached()
            // has to be asked while the object still exists.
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
        // After a failed call the program goes on, so the returned value must agree with what is
        // on the disk. After a simulated crash no value was returned and saved stays false, even
        // if the new file is already in place.
        if (mode == FaultyFileCalls::Mode::Fail) EXPECT_EQ(saved, *next) << "step " << k;
        if (!reached) break;
        ASSERT_TRUE(writer.save(_folder, false)) << "step " << k;
        EXPECT_EQ(Files(), 1u) << "nothing is left beside the file, step " << k;
    }
    // For a Writer with leastSteps 10 this asks for k of at least 11, at least 6 old readings and
    // at least 2 new ones. The round without a fault accounts for only one new reading, so another
    // must come from a fault that struck after the replacement.
    EXPECT_GT(k, writer.leastSteps) << "the write took several steps";
    EXPECT_GT(sawOld, writer.leastSteps / 2);
    EXPECT_GT(sawNew, 1);
}

// The system's file calls, with the process stopping itself (SIGSTOP) just before its
// k-th open, write, sync, close or rename, and going on as usual once continued.
class PausingFileCalls final : public engine::FileCalls {
public:
    explicit PausingFileCalls(int pauseStep) : _pauseStep(pauseStep) { Install(this); }
    ~PausingFileCalls() override { Install(nullptr); }
    int Open(const char* path, int flags, mode_t mode) override { return Step(), ::open(path, flags, mode); }
    ssize_t Write(int fd, const void* data, size_t size) override
    {
        return Step(), ::write(fd, data, std::min<size_t>(size, FaultyFileCalls::WRITE_CHUNK));
    }
    int Sync(int fd) override { return Step(), ::fsync(fd); }
    int Close(int fd) override { return Step(), ::close(fd); }
    int Rename(const char* from, const char* to) override { return Step(), ::rename(from, to); }
    int Unlink(const char* path) override { return ::unlink(path); }

private:
    void Step()
    {
        if (++_steps == _pauseStep) ::raise(SIGSTOP);
    }
    int _pauseStep;
    int _steps = 0;
};

// Two copies of the game save at once, as two real processes: the first stops before
// each step of its write in turn; the second starts its write meanwhile and is killed
// after opening its file, before writing it; then the first goes on. Whatever the step,
// the next start reads the old content or the new, whole, and a save reported done is on
// the disk.
TEST_P(TwoProcessSaveTest, TwoWritersInTwoProcessesLeaveTheOldFileOrTheNewOne)
{
    const Writer& writer = GetParam();
    int k = 1;
    for (;; ++k) {
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        ASSERT_TRUE(writer.save(_folder, false));
        engine::DataFolderLock::ReleaseAll();
        ChildProcess first([&] {
            PausingFileCalls pausing(k);
            return writer.save(_folder, true) ? 0 : 1;
        });
        if (!first.WaitUntilStopped()) {
            EXPECT_EQ(first.Wait(), 0);
            break;
        }
        {
            ChildProcess second([&] {
                PausingFileCalls pausing(2); // after the open of its temporary file
                return writer.save(_folder, false) ? 0 : 1;
            });
            if (second.WaitUntilStopped()) second.Kill();
            second.Wait();
        }
        first.Continue();
        const bool saved = first.Wait() == 0;
        const std::optional<bool> next = writer.readsNext(_folder);
        ASSERT_TRUE(next.has_value()) << "step " << k << ": neither the old file nor the new one";
        if (saved) EXPECT_TRUE(*next) << "step " << k << ": a save reported done is on the disk";
    }
    EXPECT_GT(k, writer.leastSteps);
}

// Two processes replacing one file as fast as they can: no write fails for the other's
// sake, and the file is always one of theirs, whole.
TEST(CrashSafeSaveTwoWriters, SimultaneousWritesOfOneFileAllGoThrough)
{
    const fs::path folder = fs::temp_directory_path() / ("crashsafe-pair-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "state.json";
    constexpr int ROUNDS = 200;
    const auto writeMany = [&](char fill) {
        const std::string text(300, fill);
        for (int i = 0; i < ROUNDS; ++i) {
            try {
                engine::ReplaceFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
            } catch (const std::exception&) {
                return 1;
            }
        }
        return 0;
    };
    ChildProcess a([&] { return writeMany('a'); });
    ChildProcess b([&] { return writeMany('b'); });
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);
    std::ifstream in(file, std::ios::binary);
    const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(now == std::string(300, 'a') || now == std::string(300, 'b')) << now.size() << " bytes";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Writers, CrashSafeSaveTest,
    testing::Combine(testing::ValuesIn(WRITERS), testing::Values(FaultyFileCalls::Mode::Fail, FaultyFileCalls::Mode::Stop)),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names;
        // this yields names such as SaveFileFail and ControlSettingsStop.
        return std::string(std::get<0>(info.param).name) +
            (std::get<1>(info.param) == FaultyFileCalls::Mode::Fail ? "Fail" : "Stop");
    });

INSTANTIATE_TEST_SUITE_P(Writers, TwoProcessSaveTest, testing::ValuesIn(WRITERS),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
