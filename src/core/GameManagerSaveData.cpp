// Saved game data of the game manager.
#include "core/GameDataScript.h"
#include "core/GameDataStore.h"
#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"

using engine::Log;

// Sets all saved values except the level progress, which callers reset or generate separately. The
// bonus end lies an hour in the past, so no ad-free time is running.
void GameManagerScript::SetDefaultValueToTheDiscSavableVariables()
{
    musicVolume = 1.0f;
    soundEffectsVolume = 1.0f;
    wasGameRatedInGooglePlayStore = false;
    timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(-3600);
}

GameDataScript GameManagerScript::BuildGameData() const
{
    // Reads through _gm, not this, so it must be set first; Awake does that before it saves.
    const GameManagerScript& source = *_gm;
    GameDataScript data;
    data.SetLevelsStatusArrayData(std::vector<int32_t>(source.levelsStatusArray.begin(), source.levelsStatusArray.end()));
    data.SetMusicVolume(source.musicVolume);
    data.SetSoundEffectsVolume(source.soundEffectsVolume);
    data.SetWasGameRatedInGooglePlayStore(source.wasGameRatedInGooglePlayStore);
    data.SetTimestampMomentWhenAdsBonusExpires(source.timestampMomentWhenAdsBonusExpires);
    Log::Message("Odczytalem z Game Manager savable on disc variables");
    return data;
}

void GameManagerScript::SaveGameDataToFile()
{
    GameDataStore store(engine::Application::PersistentDataPath().string(), _dataFilePath);
    store.Save(BuildGameData());
    // Another copy of the game saved meanwhile: what it won shows here too.
    if (const std::optional<GameDataScript>& merged = store.Merged(); merged && merged->LevelsStatusArrayData()) {
        // The volumes are not copied back because a merge keeps ours. The array can come back
        // longer than it was.
        _gm->levelsStatusArray.assign(merged->LevelsStatusArrayData()->begin(), merged->LevelsStatusArrayData()->end());
        _gm->wasGameRatedInGooglePlayStore = merged->WasGameRatedInGooglePlayStore();
        _gm->timestampMomentWhenAdsBonusExpires = merged->TimestampMomentWhenAdsBonusExpires();
    }
}

void GameManagerScript::LoadGameDataFromFile()
{
    GameDataStore store(engine::Application::PersistentDataPath().string(), _dataFilePath);
    std::optional<GameDataScript> loaded = store.Load();
    if (loaded) {
        // _gameData only hands the record to the four Initialize methods below and is released at
        // the end, so they must not be called outside this block.
        _gameData = std::make_shared<GameDataScript>(std::move(*loaded));
        InitializeSoundsSettings();
        InitializeRatingSettings();
        InitializeAdsSettings();
        InitializeLevelsStatusArray();
    } else {
        ResetLevelsStatusArray();
        SetDefaultValueToTheDiscSavableVariables();
    }
    _gameData.reset();
}

void GameManagerScript::LoadGameDataToGameManager()
{
    // Saving straight after loading puts defaults and corrected volumes on the disk as well.
    LoadGameDataFromFile();
    SaveGameDataToFile();
}

void GameManagerScript::InitializeSoundsSettings()
{
    // Sound is either fully on or off: a stored 0.5, or a NaN, which equals nothing, becomes 1.
    auto normalise = [](float stored) { return stored == 1.0f || stored == 0.0f ? stored : 1.0f; };
    soundEffectsVolume = normalise(_gameData->SoundEffectsVolume());
    musicVolume = normalise(_gameData->MusicVolume());
}

void GameManagerScript::InitializeRatingSettings() { wasGameRatedInGooglePlayStore = _gameData->WasGameRatedInGooglePlayStore(); }

void GameManagerScript::InitializeAdsSettings()
{
    timestampMomentWhenAdsBonusExpires = _gameData->TimestampMomentWhenAdsBonusExpires();
}

void GameManagerScript::InitializeLevelsStatusArray()
{
    // A missing array leads to a reset, while an empty one is taken over as it is.
    if (!_gameData || !_gameData->LevelsStatusArrayData()) {
        ResetLevelsStatusArray();
        return;
    }
    const std::vector<int32_t>& stored = *_gameData->LevelsStatusArrayData();
    // Takes the stored length too, in place of the size that Awake gave the array from the build
    // settings.
    levelsStatusArray.assign(stored.begin(), stored.end());
}
