/*
 * Reads, merges and writes the save record, and moves a save it cannot decode out of the way. Load
 * decodes the file and notes its bytes in a map shared by the whole process; Save compares the
 * file on disk with those bytes, merges if they differ, replaces the file and notes the new bytes.
 * A second shared set lists paths whose unreadable file could not be renamed, and Save refuses
 * these until a later Load clears the mark. Both are static, so a load through one store object
 * guides a save through another. No lock guards them here.
 */
#include "core/GameDataStore.h"

#include "core/GameDataFormat.h"
#include "platform/app/Log.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/DataFolderLock.h"
#include "platform/serial/AtomicFile.h"
#include "platform/time/UtcStamp.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <tuple>
#include <vector>
#include <exception>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <system_error>

using engine::Log;

namespace {

// Progress entries from worst to best: locked, open, then finished with 1, 2 or 3 awards.
int ProgressRank(int32_t entry)
{
    // The stored numbers are not in order of progress, so they cannot be compared directly: 4
    // (open) is worse than 1 (one award). The ranks are 0 for 0, 1 for 4, and 2, 3, 4 for 1, 2, 3.
    // An unknown number ranks below locked, so in a merge it never replaces an entry, and a known
    // entry replaces it.
    switch (entry) {
    case 0: return 0;
    case 4: return 1;
    case 1: case 2: case 3: return entry + 1;
    default: return -1;
    }
}

// A view, not a copy: the string must outlive the span and stay unchanged while it is in use.
std::span<const uint8_t> AsBytes(const std::string& text)
{
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

} // namespace

GameDataScript GameDataStore::MergeWith(GameDataScript ours, const GameDataScript& theirs)
{
    // A record without an array has no progress to add, so ours stays as it is, even when it has
    // none either.
    if (theirs.LevelsStatusArrayData()) {
        const std::vector<int32_t>& other = *theirs.LevelsStatusArrayData();
        std::vector<int32_t> levels = ours.LevelsStatusArrayData().value_or(std::vector<int32_t>{});
        // The shorter array is padded with 0 (locked), so that each entry of the other has a
        // partner. Ours {1, 4} with theirs {3, 0, 4} first becomes {1, 4, 0} and ends as {3, 4,
        // 4}.
        if (levels.size() < other.size()) levels.resize(other.size(), 0);
        for (size_t i = 0; i < other.size(); ++i) {
            // Strictly greater, so on equal rank our entry stays.
            if (ProgressRank(other[i]) > ProgressRank(levels[i])) levels[i] = other[i];
        }
        ours.SetLevelsStatusArrayData(std::move(levels));
    }
    ours.SetWasGameRatedInGooglePlayStore(ours.WasGameRatedInGooglePlayStore() || theirs.WasGameRatedInGooglePlayStore());
    ours.SetTimestampMomentWhenAdsBonusExpires(
        std::max(ours.TimestampMomentWhenAdsBonusExpires(), theirs.TimestampMomentWhenAdsBonusExpires()));
    return ours;
}

// A path has three states here: no entry means it was never read or written, an empty string means
// the last Load found no usable file, and anything else is the content last seen.
// MergeWithNewerFile relies on the difference between the first two.
std::map<std::string, std::string>& GameDataStore::LastKnownBytes()
{
    static std::map<std::string, std::string> bytes;
    return bytes;
}

void GameDataStore::MergeWithNewerFile(GameDataScript& data)
{
    // A file this process never read (a first save, or the test mode's overwrite) is
    // replaced as it stands; one that differs from what it read was written by another.
    const auto known = LastKnownBytes().find(FilePath());
    if (known == LastKnownBytes().end()) return;
    const engine::BoundedFile::Result file = engine::BoundedFile::Read(FilePath(), MAX_FILE_BYTES);
    // A file that is gone or cannot be read adds nothing, and equal bytes mean nobody else has
    // written since.
    if (!file.bytes || *file.bytes == known->second) return;
    try {
        data = MergeWith(std::move(data), GameDataFormat::Decode(AsBytes(*file.bytes)));
        // Set only when a merge took place, so after a plain save Merged() is empty and the caller
        // has nothing to copy back.
        _merged = data;
        Log::Warning("The save file was changed by another copy of the game since it was read: both are kept");
    } catch (const std::exception&) {
        // Not readable: nothing in it to keep.
    }
}

GameDataStore::GameDataStore(std::string persistentDataFolder, std::string dataFilePath)
    : _persistentDataFolder(std::move(persistentDataFolder)), _dataFilePath(std::move(dataFilePath))
{
}

bool GameDataStore::Save(const GameDataScript& data)
{
    // Cleared before the first early return, so that a store used twice does not report the merge
    // of an earlier save.
    _merged.reset();
    if (!engine::DataFolderLock::MayWrite(_persistentDataFolder)) {
        Log::Message("Data was not saved on the disk");
        return false;
    }
    try {
        // The throw lands in the handler below, so this refusal is logged and returned as false
        // like a failed write.
        if (FilesLeftInPlace().contains(FilePath())) {
            throw std::runtime_error("'" + FilePath() + "' holds an unreadable save that could not be moved aside");
        }
        // A copy, because the merge changes the record and the caller's is const.
        GameDataScript saved = data;
        MergeWithNewerFile(saved);
        // Encoding comes before the file is touched: if it throws, the old save is still whole.
        const std::vector<uint8_t> bytes = GameDataFormat::Encode(saved);
        engine::ReplaceFileAtomically(FilePath(), bytes);
        // Noted only after the replacement succeeded. Noted earlier, a failed write would make the
        // untouched old file look like another copy's work at the next save.
        LastKnownBytes()[FilePath()] = std::string(bytes.begin(), bytes.end());
        Log::Message("Data was sucesfully saved on the disk");
        return true;
    } catch (const std::exception& failure) {
        Log::Error(std::string("Save file not written: ") + failure.what());
        Log::Message("Data was not saved on the disk");
        return false;
    }
}

std::optional<GameDataScript> GameDataStore::Load()
{
    // Each load judges the file afresh; KeepUnreadableFile puts the mark back if moving it fails
    // again.
    FilesLeftInPlace().erase(FilePath());
    std::optional<GameDataScript> data;
    const engine::BoundedFile::Result file = engine::BoundedFile::Read(FilePath(), MAX_FILE_BYTES);
    if (file.missing) {
        // The index creates the entry if there is none. With an empty entry, a file that another
        // copy creates before our first save counts as changed and is merged; with no entry it
        // would be overwritten.
        LastKnownBytes()[FilePath()].clear();
        Log::Message("Data was not read from the disk");
    } else {
        try {
            if (!file.bytes) {
                // A file that exists but gave no bytes takes the same path as one that does not
                // decode.
                throw std::runtime_error(file.error);
            }
            data = GameDataFormat::Decode(AsBytes(*file.bytes));
            LastKnownBytes()[FilePath()] = *file.bytes;
        } catch (const std::exception& failure) {
            Log::Error("Save file '" + FilePath() + "' is unreadable: " + failure.what());
            KeepUnreadableFile();
            // The path now counts as empty, so a save that another copy writes there later is
            // merged rather than replaced.
            LastKnownBytes()[FilePath()].clear();
            Log::Message("Data was not read from the disk");
        }
    }
    if (data) {
        Log::Message("Wszystkie dane z gameData udanie odczytane z pliku " + _dataFilePath);
    } else {
        const std::string line = "Nie wszystkie dane z gameData udanie odczytane z pliku " + _dataFilePath +
                                 " dlatego dane zostaja ustawione na default";
        // A first start has no file yet: the defaults are what it needs, nothing went wrong.
        if (file.missing)
            Log::Message(line);
        else
            Log::Error(line);
    }
    return data;
}

std::set<std::string>& GameDataStore::FilesLeftInPlace()
{
    static std::set<std::string> paths;
    return paths;
}

std::vector<GameDataStore::KeptFile> GameDataStore::KeptUnreadableFiles() const
{
    // "<file>.unreadable-<stamp>", then "-1", "-2"... within the same second.
    const std::filesystem::path live(FilePath());
    const std::string prefix = live.filename().string() + ".unreadable-";
    std::vector<KeptFile> kept;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(live.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        // "<stamp>-2" splits into the stamp and 2, and a bare "<stamp>" gets number 0. The cut is
        // at the first dash, so the stamp itself must not contain one.
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        const long number = dash == std::string::npos ? 0 : std::strtol(rest.c_str() + dash + 1, nullptr, 10);
        kept.push_back({rest.substr(0, dash), number, entry.path()});
    }
    // The suffix is compared as a number, because as text "10" would sort before "9".
    std::sort(kept.begin(), kept.end(), [](const KeptFile& a, const KeptFile& b) {
        return std::tie(a.stamp, a.number) < std::tie(b.stamp, b.number);
    });
    return kept;
}

void GameDataStore::KeepUnreadableFile()
{
    const std::string stamp = engine::UtcStamp();
    std::vector<KeptFile> earlier = KeptUnreadableFiles();
    std::string kept = FilePath() + ".unreadable-" + stamp;
    // The list is sorted, so its last element carries the highest number of the newest stamp. If
    // that is this same stamp, with number 0 the new name ends in "-1", with 1 in "-2", and no
    // kept file is renamed over.
    if (!earlier.empty() && earlier.back().stamp == stamp) {
        kept += "-" + std::to_string(earlier.back().number + 1);
    }
    std::error_code error;
    std::filesystem::rename(FilePath(), kept, error);
    if (error) {
        FilesLeftInPlace().insert(FilePath());
        Log::Error("Cannot move the unreadable save file aside (" + error.message() +
            "); it is left in place and will not be overwritten");
        return;
    }
    Log::Warning("The unreadable save file was kept as '" + kept + "'");
    // The new file goes last, as the newest. Only its position and path matter from here on, so
    // the number can stay 0 even if the name has a suffix.
    earlier.push_back({stamp, 0, kept});
    // Adding on the left avoids an unsigned underflow when fewer than MAX_KEPT_UNREADABLE files
    // exist. With a limit of 3 and 4 files only index 0, the oldest, is removed.
    for (size_t i = 0; i + MAX_KEPT_UNREADABLE < earlier.size(); ++i) {
        std::filesystem::remove(earlier[i].path, error);
        Log::Message("Removed the oldest kept unreadable save '" + earlier[i].path.string() + "'");
    }
}
