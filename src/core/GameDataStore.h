#pragma once

#include "core/GameDataScript.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Reads and writes the save file for the game manager, reporting to the debug log. Writes
// are crash-safe (the old file stays whole until the new one is complete), and a file
// that cannot be read is kept under another name before anything is written in its place.
// Only the holder of the data folder writes (DataFolderLock); and where the file changed
// since this process last read or wrote it (another copy of the game got there first),
// a save merges with it so that nothing already won is lost.
class GameDataStore {
public:
    // Far above any real save (a few hundred bytes), small enough to read whole.
    static constexpr size_t MAX_FILE_BYTES = size_t{1} << 20;
    // Unreadable saves kept beside the live one for a closer look; the oldest go first.
    static constexpr size_t MAX_KEPT_UNREADABLE = 3;

    // The file is persistentDataFolder followed directly by dataFilePath ("/GameData.dat").
    GameDataStore(std::string persistentDataFolder, std::string dataFilePath);

    std::string FilePath() const { return _persistentDataFolder + _dataFilePath; }

    // Returns whether the file now holds the record, or the record merged with the file.
    bool Save(const GameDataScript& data);
    // What the last Save wrote when it had to merge with another writer's file.
    const std::optional<GameDataScript>& Merged() const { return _merged; }
    // Ours, with what the other record holds beyond it: a level's best result, the
    // longest array, the rating and the later end of the ad-free time; the volumes are ours.
    static GameDataScript MergeWith(GameDataScript ours, const GameDataScript& theirs);

    // The stored record, or nothing when there is no file or it cannot be read; the
    // caller then resets to defaults. An unreadable file is first renamed to
    // "<file>.unreadable-<UTC time>[-n]", keeping the newest MAX_KEPT_UNREADABLE such files.
    std::optional<GameDataScript> Load();

private:
    struct KeptFile {
        std::string stamp;
        long number;
        std::filesystem::path path;
    };
    void KeepUnreadableFile();
    // Unreadable files kept earlier, oldest first.
    std::vector<KeptFile> KeptUnreadableFiles() const;

    // Unreadable files that could not be moved aside, by path: they are never overwritten.
    // Process-wide, because callers may make a store for each operation.
    static std::set<std::string>& FilesLeftInPlace();
    // The bytes this process last read from or wrote to each file, by path.
    static std::map<std::string, std::string>& LastKnownBytes();
    void MergeWithNewerFile(GameDataScript& data);

    std::string _persistentDataFolder;
    std::string _dataFilePath;
    std::optional<GameDataScript> _merged;
};
