#pragma once

#include "core/GameDataScript.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>

// Reads and writes the save file for the game manager, reporting to the debug log. Writes
// are crash-safe (the old file stays whole until the new one is complete), and a file
// that cannot be read is kept under another name before anything is written in its place.
class GameDataStore {
public:
    // Far above any real save (a few hundred bytes), small enough to read whole.
    static constexpr size_t MAX_FILE_BYTES = size_t{1} << 20;

    // The file is persistentDataFolder followed directly by dataFilePath ("/GameData.dat").
    GameDataStore(std::string persistentDataFolder, std::string dataFilePath);

    std::string FilePath() const { return _persistentDataFolder + _dataFilePath; }

    // Returns whether the file now holds the record.
    bool Save(const GameDataScript& data);

    // The stored record, or nothing when there is no file or it cannot be read; the
    // caller then resets to defaults. An unreadable file is first renamed to
    // "<file>.unreadable-<UTC time>".
    std::optional<GameDataScript> Load();

private:
    void KeepUnreadableFile();

    // Unreadable files that could not be moved aside, by path: they are never overwritten.
    // Process-wide, because callers may make a store for each operation.
    static std::set<std::string>& FilesLeftInPlace();

    std::string _persistentDataFolder;
    std::string _dataFilePath;
};
