#include "core/GameDataStore.h"

#include "core/GameDataFormat.h"
#include "platform/app/Log.h"
#include "platform/app/BoundedFile.h"
#include "platform/serial/AtomicFile.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <system_error>

using engine::Log;

namespace {

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace

GameDataStore::GameDataStore(std::string persistentDataFolder, std::string dataFilePath)
    : _persistentDataFolder(std::move(persistentDataFolder)), _dataFilePath(std::move(dataFilePath))
{
}

bool GameDataStore::Save(const GameDataScript& data)
{
    try {
        if (FilesLeftInPlace().contains(FilePath())) {
            throw std::runtime_error("'" + FilePath() + "' holds an unreadable save that could not be moved aside");
        }
        engine::ReplaceFileAtomically(FilePath(), GameDataFormat::Encode(data));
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
    FilesLeftInPlace().erase(FilePath());
    std::optional<GameDataScript> data;
    const engine::BoundedFile::Result file = engine::BoundedFile::Read(FilePath(), MAX_FILE_BYTES);
    if (file.missing) {
        Log::Message("Data was not read from the disk");
    } else {
        try {
            if (!file.bytes) {
                throw std::runtime_error(file.error);
            }
            data = GameDataFormat::Decode(
                std::span(reinterpret_cast<const uint8_t*>(file.bytes->data()), file.bytes->size()));
        } catch (const std::exception& failure) {
            Log::Error("Save file '" + FilePath() + "' is unreadable: " + failure.what());
            KeepUnreadableFile();
            Log::Message("Data was not read from the disk");
        }
    }
    if (data) {
        Log::Message("Wszystkie dane z gameData udanie odczytane z pliku " + _dataFilePath);
    } else {
        Log::Error("Nie wszystkie dane z gameData udanie odczytane z pliku " + _dataFilePath +
            " dlatego dane zostaja ustawione na default");
    }
    return data;
}

std::set<std::string>& GameDataStore::FilesLeftInPlace()
{
    static std::set<std::string> paths;
    return paths;
}

void GameDataStore::KeepUnreadableFile()
{
    const std::string stem = FilePath() + ".unreadable-" + UtcStamp();
    std::string kept = stem;
    std::error_code error;
    for (int n = 1; std::filesystem::exists(kept, error); ++n) {
        kept = stem + "-" + std::to_string(n);
    }
    std::filesystem::rename(FilePath(), kept, error);
    if (error) {
        FilesLeftInPlace().insert(FilePath());
        Log::Error("Cannot move the unreadable save file aside (" + error.message() +
            "); it is left in place and will not be overwritten");
        return;
    }
    Log::Warning("The unreadable save file was kept as '" + kept + "'");
}
