/*
 * Exercises GameDataStore on real files: saving, loading, failed writes, unreadable files,
 * leftovers, and two copies of the game sharing one folder. Each test gets an empty temporary
 * folder and a log capture, and judges the store by its return values, the files left in the
 * folder and the lines it logged. Tests with a second copy run it as a child process, and release
 * this process's hold on the folder first so that the child can save.
 */
#include "core/GameDataFormat.h"
#include "core/GameDataStore.h"
#include "ChildProcess.h"
#include "platform/app/DataFolderLock.h"

#include "platform/app/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// These must match the store's log lines letter for letter, since the tests compare whole texts. A
// change of wording there needs the same change here.
const std::string NOT_READ = "Data was not read from the disk";
const std::string DEFAULTS = "Nie wszystkie dane z gameData udanie odczytane z pliku /GameData.dat dlatego dane "
                             "zostaja ustawione na default";
const std::string READ = "Wszystkie dane z gameData udanie odczytane z pliku /GameData.dat";
const std::string SAVED = "Data was sucesfully saved on the disk";
const std::string NOT_SAVED = "Data was not saved on the disk";

// A file that cannot be opened gives an empty string, not an error.
std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteContents(const fs::path& file, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Only the level results vary between tests. The two volumes differ, 0 and 1, so a mix-up of the
// two fields would show when the record is read back.
GameDataScript Record(std::vector<int32_t> progress)
{
    GameDataScript data;
    data.SetLevelsStatusArrayData(std::move(progress));
    data.SetWasGameRatedInGooglePlayStore(true);
    data.SetTimestampMomentWhenAdsBonusExpires(engine::DateTime(638'397'614'450'000'000, engine::DateTimeKind::Utc));
    data.SetMusicVolume(0.0f);
    data.SetSoundEffectsVolume(1.0f);
    return data;
}

class GameDataStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "gamedata-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the folder's name is known only after
        // the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        engine::Log::SetEchoToStandardError(false);
    }
    void TearDown() override
    {
        engine::Log::SetEchoToStandardError(true);
        fs::remove_all(_folder);
    }

    fs::path File() const { return _folder / "GameData.dat"; }
    // A new store for each call, so what a test loads has to come from the file and not from the
    // object that saved it.
    GameDataStore Store() const { return GameDataStore(_folder.string(), "/GameData.dat"); }

    // Every file in the folder, by name, but the lock that the writer holds.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder)) {
            if (entry.path().filename() != engine::DataFolderLock::FILE_NAME) names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order, so the names are sorted to make
        // comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& line : _log.Lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    fs::path _folder;
    engine::LogCapture _log;
};

TEST_F(GameDataStoreTest, FirstStartFindsNothingAndTouchesNothing)
{
    EXPECT_FALSE(Store().Load().has_value());
    EXPECT_EQ(Texts(), (std::vector<std::string>{NOT_READ, DEFAULTS}));
    // The same text is logged as an error when a file exists but cannot be read; here the level is
    // what tells the two cases apart.
    EXPECT_TRUE(_log.Contains(LogLevel::Message, DEFAULTS)) << "a first start is no error";
    EXPECT_FALSE(_log.Contains(LogLevel::Error, DEFAULTS));
    EXPECT_TRUE(Names().empty());
}

TEST_F(GameDataStoreTest, ASavedRecordLoadsBack)
{
    ASSERT_TRUE(Store().Save(Record({1, 3, 4})));
    EXPECT_EQ(Names(), std::vector<std::string>{"GameData.dat"});

    const auto loaded = Store().Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->LevelsStatusArrayData(), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(loaded->MusicVolume(), 0.0f);
    EXPECT_EQ(loaded->SoundEffectsVolume(), 1.0f);
    EXPECT_TRUE(loaded->WasGameRatedInGooglePlayStore());
    EXPECT_EQ(Texts(), (std::vector<std::string>{SAVED, READ}));
}

TEST_F(GameDataStoreTest, AFailedWriteLeavesThePreviousFileWhole)
{
    ASSERT_TRUE(Store().Save(Record({2, 4})));
    const std::string before = Contents(File());

    // Let the disk fill up part-way through the next write.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit makes the write fail after 64 bytes, which the record of 100 levels exceeds. With
    // SIGXFSZ ignored, the write returns an error instead of the signal ending the test process.
    // Only the soft limit is lowered, so it can be raised again without privileges.
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit small = original;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = Store().Save(Record(std::vector<int32_t>(100, 3)));
    // Restored before the checks, because the limit holds for every file this process writes.
    setrlimit(RLIMIT_FSIZE, &original);

    EXPECT_FALSE(saved);
    EXPECT_EQ(_log.Lines().back().text, NOT_SAVED);
    EXPECT_EQ(Contents(File()), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"GameData.dat"}) << "the temporary file is removed";
}

TEST_F(GameDataStoreTest, ALeftoverFromAnInterruptedWriteIsHarmless)
{
    ASSERT_TRUE(Store().Save(Record({2, 4})));
    WriteContents(File().string() + ".tmp", "half a fi");
    ASSERT_TRUE(Store().Save(Record({3, 4})));
    // The leftover must be gone as well: the save clears it and does not merely write around it.
    EXPECT_EQ(Names(), std::vector<std::string>{"GameData.dat"});
    EXPECT_EQ(Store().Load()->LevelsStatusArrayData(), (std::vector<int32_t>{3, 4}));
}

TEST_F(GameDataStoreTest, AWriteIntoAMissingFolderFails)
{
    // The store does not create the folder; the save reports failure instead.
    EXPECT_FALSE(GameDataStore((_folder / "gone").string(), "/GameData.dat").Save(Record({4})));
    EXPECT_EQ(Texts().back(), NOT_SAVED);
}

struct UnreadableCase {
    const char* name;
    // A function, so the bytes are built when the test runs and not while the table below is
    // initialised.
    std::function<std::string()> contents;
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const UnreadableCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}


std::string ValidFile()
{
    const auto bytes = GameDataFormat::Encode(Record({3, 3, 4}));
    return {bytes.begin(), bytes.end()};
}

std::string OtherClassFile()
{
    std::string bytes = ValidFile();
    const std::string name = "GameDataScript";
    // The new name has the same 14 characters, so no length or position in the file changes and
    // the class name is the only thing to refuse.
    bytes.replace(bytes.find(name), name.size(), "GameDataScripT");
    return bytes;
}

// The truncated case relies on a valid file being longer than 150 bytes; a shorter one would come
// through whole and load. The oversized case goes past the limit by the length of a valid file.
const UnreadableCase UNREADABLE_CASES[] = {
    {"text", [] { return std::string("level=12\n"); }},
    {"empty", [] { return std::string(); }},
    {"truncated", [] { return ValidFile().substr(0, 150); }},
    {"trailing_bytes", [] { return ValidFile() + "!"; }},
    {"another_class", OtherClassFile},
    {"oversized", [] { return ValidFile() + std::string(GameDataStore::MAX_FILE_BYTES, '\0'); }},
};

class UnreadableSave : public GameDataStoreTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSave, IsKeptAsideBeforeDefaultsReplaceIt)
{
    const std::string contents = GetParam().contents();
    WriteContents(File(), contents);

    EXPECT_FALSE(Store().Load().has_value());

    const auto names = Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("GameData.dat.unreadable-", 0), 0u) << names[0];
    // Compared as a bool, so a failure prints the message and not the contents, which in the
    // oversized case exceed MAX_FILE_BYTES.
    EXPECT_TRUE(Contents(_folder / names[0]) == contents) << "kept byte for byte";
    const auto& lines = _log.Lines();
    // The order is fixed: an error naming the file, a warning naming the copy kept, then the two
    // lines that a first start logs too.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(File().string()), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_NE(lines[1].text.find(names[0]), std::string::npos) << lines[1].text;
    EXPECT_EQ(lines[2].text, NOT_READ);
    EXPECT_EQ(lines[3].text, DEFAULTS);
    EXPECT_EQ(lines[3].level, LogLevel::Error) << "an unreadable file is";

    ASSERT_TRUE(Store().Save(Record({4})));
    // The new save and the copy set aside: saving does not remove what was kept.
    EXPECT_EQ(Names().size(), 2u);
}

// GoogleTest accepts only letters, digits and underscores here, which limits how the cases may be
// named.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSave, testing::ValuesIn(UNREADABLE_CASES),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataStoreTest, EachUnreadableFileIsKeptUnderItsOwnName)
{
    WriteContents(File(), "first");
    Store().Load();
    // The first load moved the file away, so this creates a new one. Both loads may fall close
    // together, and the second copy must still not overwrite the first.
    WriteContents(File(), "second");
    Store().Load();

    std::vector<std::string> kept;
    for (const auto& name : Names()) {
        kept.push_back(Contents(_folder / name));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

} // namespace

TEST_F(GameDataStoreTest, AFolderThatCannotBeSearchedIsNoFirstStart)
{
    // A folder that is a loop of links cannot be searched, even by the administrator.
    const fs::path loop = _folder / "loop";
    // Looking up the save fails here with an error other than "not found", so the store cannot
    // tell whether a save exists.
    fs::create_directory_symlink(loop, loop);
    GameDataStore store(loop.string(), "/GameData.dat");

    EXPECT_FALSE(store.Load().has_value());
    const auto& lines = _log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("cannot be looked up"), std::string::npos) << lines[0].text;
    EXPECT_FALSE(store.Save(Record({4}))) << "defaults never replace a save that may still be there";
}

TEST_F(GameDataStoreTest, OnlyTheNewestUnreadableFilesAreKept)
{
    // Three copies stay: the fourth load drops "first" and the fifth drops "second".
    for (const char* contents : {"first", "second", "third", "fourth", "fifth"}) {
        WriteContents(File(), contents);
        Store().Load();
    }
    std::vector<std::string> kept;
    for (const auto& name : Names()) {
        kept.push_back(Contents(_folder / name));
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"fifth", "fourth", "third"}));
}

// Two copies of the game on one data folder, as two real processes. This one read the
// file at its start; the other finished levels and saved meanwhile; this one's save then
// keeps both: each level's best result, the other's rating and later ad-free end, and
// this one's own volumes.
TEST_F(GameDataStoreTest, ASaveKeepsWhatAnotherCopyOfTheGameSavedMeanwhile)
{
    const std::vector<uint8_t> start = GameDataFormat::Encode(Record({4, 0, 0, 0}));
    WriteContents(File(), std::string(start.begin(), start.end()));
    ASSERT_TRUE(Store().Load().has_value());
    // Drops any hold this process has on the folder, so that the child can take it and save.
    engine::DataFolderLock::ReleaseAll();
    ChildProcess other([this] {
        GameDataScript won = Record({2, 3, 3, 2, 4});
        won.SetMusicVolume(1.0f);
        won.SetTimestampMomentWhenAdsBonusExpires(engine::DateTime(638'397'614'460'000'000, engine::DateTimeKind::Utc));
        // The exit code carries the result, because a failed assertion inside the child would not
        // count in this process.
        return Store().Load() && Store().Save(won) ? 0 : 1;
    });
    ASSERT_EQ(other.Wait(), 0);

    GameDataStore store = Store();
    GameDataScript mine = Record({3, 4, 0, 0});
    // Set to false so that a true in the merged record can only come from the other copy. The
    // volumes and the ad-free end differ between the two for the same reason.
    mine.SetWasGameRatedInGooglePlayStore(false);
    ASSERT_TRUE(store.Save(mine));
    const auto saved = Store().Load();
    ASSERT_TRUE(saved.has_value());
    // Level by level, {2, 3, 3, 2, 4} from the other and {3, 4, 0, 0} from here: 3 beats 2, the
    // other's 3 beats both 4 and 0, its 2 beats 0, and the fifth level exists only there. So 4 is
    // not the best result although it is the largest number.
    EXPECT_EQ(saved->LevelsStatusArrayData(), (std::vector<int32_t>{3, 3, 3, 2, 4}));
    EXPECT_TRUE(saved->WasGameRatedInGooglePlayStore());
    EXPECT_EQ(saved->TimestampMomentWhenAdsBonusExpires().Ticks(), 638'397'614'460'000'000);
    EXPECT_EQ(saved->MusicVolume(), 0.0f);
    ASSERT_TRUE(store.Merged().has_value()) << "the caller learns what was kept";
    EXPECT_EQ(store.Merged()->LevelsStatusArrayData(), saved->LevelsStatusArrayData());

    // Without another writer in between, a save is what it is: a result may be replaced.
    ASSERT_TRUE(Store().Save(Record({1, 4})));
    // The shorter and lower record replaces {3, 3, 3, 2, 4} outright, since this process wrote
    // that file itself.
    EXPECT_EQ(Store().Load()->LevelsStatusArrayData(), (std::vector<int32_t>{1, 4}));
}

// While another copy of the game holds the folder, this one saves nothing and says so
// once, naming it; once that copy has closed, the next save goes through.
TEST_F(GameDataStoreTest, ASecondCopyDoesNotSaveUntilTheFirstHasClosed)
{
    ASSERT_TRUE(Store().Save(Record({2, 4})));
    engine::DataFolderLock::ReleaseAll();
    ChildProcess first([this] {
        // On failure the child exits instead of stopping, so the wait below does not mistake a
        // failed save for a held folder.
        if (!Store().Save(Record({3, 4}))) return 1;
        ::raise(SIGSTOP); // running, and holding the folder
        return 0;
    });
    ASSERT_TRUE(first.WaitUntilStopped());
    const std::string before = Contents(File());
    // Cleared so that the counts below cover only the two refused saves.
    _log.Clear();
    EXPECT_FALSE(Store().Save(Record({1, 1, 1})));
    EXPECT_FALSE(Store().Save(Record({1, 1, 1})));
    EXPECT_EQ(Contents(File()), before);
    EXPECT_EQ(_log.Count("Another copy of the game (process " + std::to_string(first.Pid()) +
                  ") is using the data folder '" + _folder.string() + "': this copy does not save until that one has closed"),
        1u);
    EXPECT_EQ(_log.Count(NOT_SAVED), 2u);
    EXPECT_TRUE(engine::DataFolderLock::WasRefused());

    // The kill works on a stopped process too. Waiting for its end comes before the next save, so
    // that the folder is free by then.
    first.Kill();
    first.Wait();
    EXPECT_TRUE(Store().Save(Record({1, 1, 1})));
    EXPECT_FALSE(engine::DataFolderLock::WasRefused());
    // The other copy had saved {3, 4}: its 3 beats 1, this copy's 1 beats 4, and the third level
    // is only in this record.
    EXPECT_EQ(Store().Load()->LevelsStatusArrayData(), (std::vector<int32_t>{3, 1, 1})) << "with what the first one won";
}

// What an interrupted write of an older build, or anyone, left under a temporary name
// never blocks a save: a file is removed, a link removed (never followed), a folder moved
// aside; the last two with a warning. A save file that is a link is replaced and reported.
TEST_F(GameDataStoreTest, LeftoversAndLinksBesideTheSaveAreClearedAndTold)
{
    const fs::path outside = _folder / "outside";
    fs::create_directory(outside);
    fs::create_directory(_folder / "GameData.dat.tmp");
    WriteContents(_folder / "GameData.dat.tmp" / "inside", "x");
    // The link's target does not exist, so a writer that followed the link would create it; the
    // check for the target below would then fail.
    fs::create_symlink(outside / "target", _folder / "GameData.dat.999999999-1.tmp");
    WriteContents(_folder / "GameData.dat.1-1.tmp", "half"); // pid 1 is alive, so this one stays: not ours to clear
    ASSERT_TRUE(Store().Save(Record({3, 4})));
    EXPECT_EQ(Store().Load()->LevelsStatusArrayData(), (std::vector<int32_t>{3, 4}));
    // Asks about the link itself. A plain exists would follow it to the missing target and be
    // false even if the link were still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(_folder / "GameData.dat.999999999-1.tmp")));
    EXPECT_FALSE(fs::exists(outside / "target"));
    EXPECT_FALSE(fs::exists(_folder / "GameData.dat.tmp"));
    size_t warnings = 0;
    for (const auto& line : _log.Lines()) warnings += line.level == LogLevel::Warning;
    // One for the link and one for the folder; the half-written file that stays causes none.
    EXPECT_EQ(warnings, 2u);
    bool movedAside = false;
    for (const auto& name : Names()) movedAside = movedAside || name.starts_with("GameData.dat.tmp.stale-");
    EXPECT_TRUE(movedAside);

    const fs::path elsewhere = outside / "GameData.dat";
    // The real save moves outside and a link takes its place, so following the link would still
    // find valid data.
    fs::rename(File(), elsewhere);
    fs::create_symlink(elsewhere, File());
    _log.Clear();
    ASSERT_TRUE(Store().Save(Record({3, 3, 4})));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning,
        "'" + File().string() + "' is a symbolic link: it is replaced by a regular file holding the data"));
    // The status is again the link's own: a link to a regular file would not pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
}
