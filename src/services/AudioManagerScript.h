#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "services/SoundScript.h"

// Plays every sound of the game by name, music and effects; at most one manager is
// registered at a time.
class AudioManagerScript : public engine::Component {
public:
    static constexpr const char* SOUND_EFFECTS = "SoundEffects";
    static constexpr const char* MUSIC = "Music";

    static inline engine::Ref<AudioManagerScript> currentInstance;

    std::vector<SoundScript> soundsArray;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    void PlaySound(const std::string& givenName, bool isOverloapingAllowed = false);
    // Starts converting the sound so that playing it later does not wait.
    void PrepareSound(const std::string& givenName);
    void StopSound(const std::string& givenName);
    void ModifyVolumeByPercentage(const std::string& soundName, float givenVolume);
    void StopAllActiveSoundsOfType(const std::string& typeOfSound);
    void SetVolumeToAllActiveSoundsOfType(const std::string& typeOfSound, float givenVolume);
    // Started by callers on their own component, so that they end with it.
    static engine::Routine PlaySoundAfterGivenDelayInRealtime(engine::Ref<AudioManagerScript> manager,
                                                              std::string soundName, float givenDelay = 0.5f,
                                                              bool isOverloapingAllowed = false);
    static engine::Routine PlaySoundAfterGivenDelayExcludingPausedPeriod(engine::Ref<AudioManagerScript> manager,
                                                                        std::string soundName,
                                                                        float givenDelay = 0.5f);

    // The record of a name (first in list order), or null.
    SoundScript* FindSound(const std::string& givenName);
    bool IsPlaying(const std::string& givenName);

private:
    SoundScript* Lookup(const std::string& givenName);
};
