#pragma once

#include "platform/serial/DateTime.h"

#include <cstdint>
#include <optional>
#include <vector>

// Everything the game remembers between runs, as one record. Members are in file order;
// GameDataFormat maps them to and from the save file. The empty constructor gives the
// state a freshly read record starts from.
class GameDataScript {
public:
    GameDataScript() = default;

    const std::optional<std::vector<int32_t>>& LevelsStatusArrayData() const { return _levelsStatusArrayData; }
    void SetLevelsStatusArrayData(std::optional<std::vector<int32_t>> value) { _levelsStatusArrayData = std::move(value); }
    bool WasGameRatedInGooglePlayStore() const { return _wasGameRatedInGooglePlayStore; }
    void SetWasGameRatedInGooglePlayStore(bool value) { _wasGameRatedInGooglePlayStore = value; }
    engine::DateTime TimestampMomentWhenAdsBonusExpires() const { return _timestampMomentWhenAdsBonusExpires; }
    void SetTimestampMomentWhenAdsBonusExpires(engine::DateTime value) { _timestampMomentWhenAdsBonusExpires = value; }
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value) { _musicVolume = value; }
    float SoundEffectsVolume() const { return _soundEffectsVolume; }
    void SetSoundEffectsVolume(float value) { _soundEffectsVolume = value; }

private:
    friend class GameDataFormat; // the reserved flag has no accessor, only a place in the file

    std::optional<std::vector<int32_t>> _levelsStatusArrayData;
    bool _wasGameRatedInGooglePlayStore = false;
    bool _reservedFlag = false;
    engine::DateTime _timestampMomentWhenAdsBonusExpires;
    float _musicVolume = 0.0f;
    float _soundEffectsVolume = 0.0f;
};
