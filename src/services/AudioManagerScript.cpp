/*
 * Finds sound records by the name of their clip and drives the voice that Awake creates for each.
 * Until then a record's source is null, which is why the methods test it before use. Volume is
 * held twice, in the record and in its voice, and the volume methods update both. The two delayed
 * routines are static and reach the manager through a Ref after their wait.
 */
#include "services/AudioManagerScript.h"

#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

ENGINE_REGISTER_COMPONENT(AudioManagerScript);

using engine::Log;

void AudioManagerScript::Reflect(engine::FieldVisitor& v) { v.Field("soundsArray", soundsArray); }

void AudioManagerScript::Awake()
{
    // A second manager removes its own object and returns before creating voices, leaving the
    // registered one in place.
    if (currentInstance && currentInstance.Get() != this) {
        GetRuntime().Destroy(&GetGameObject());
        return;
    }
    currentInstance = this;
    for (SoundScript& s : soundsArray) {
        if (!s.name.empty() && s.name != s.ClipName())
            Log::Warning("Sound record '" + s.name + "' plays the clip '" + s.ClipName() + "'");
        s.source = std::make_shared<engine::AudioVoice>(s.clip.Load());
        s.source->SetVolume(s.volume);
        s.source->SetLoop(s.loop);
    }
}

// The record's own name plays no part: one named "Click" with the clip "Tap" is found only as
// "Tap".
SoundScript* AudioManagerScript::FindSound(const std::string& givenName)
{
    for (SoundScript& s : soundsArray)
        if (s.ClipName() == givenName) return &s;
    return nullptr;
}

SoundScript* AudioManagerScript::Lookup(const std::string& givenName)
{
    SoundScript* s = FindSound(givenName);
    if (!s) Log::Warning("Sound: " + givenName + " not found");
    return s;
}

bool AudioManagerScript::IsPlaying(const std::string& givenName)
{
    // Uses FindSound rather than Lookup, so asking about an unknown name gives false without a
    // warning.
    SoundScript* s = FindSound(givenName);
    return s && s->source && s->source->IsPlaying();
}

void AudioManagerScript::PlaySound(const std::string& givenName, bool isOverloapingAllowed)
{
    SoundScript* s = Lookup(givenName);
    if (!s || !s->source) return;
    // Without overlap, a request made while the sound plays is dropped, not queued.
    if (!s->source->IsPlaying() || isOverloapingAllowed) s->source->Play();
}

void AudioManagerScript::PrepareSound(const std::string& givenName)
{
    SoundScript* s = Lookup(givenName);
    if (s && s->source) s->source->Prepare();
}

void AudioManagerScript::StopSound(const std::string& givenName)
{
    SoundScript* s = Lookup(givenName);
    if (s && s->source && s->source->IsPlaying()) s->source->Stop();
}

void AudioManagerScript::ModifyVolumeByPercentage(const std::string& soundName, float givenVolume)
{
    SoundScript* s = Lookup(soundName);
    if (!s) return;
    // Relative to the current volume, so changes compound: 0.8 with -50 gives 0.4, and +50 after
    // that gives 0.6.
    s->volume = s->volume + s->volume * givenVolume / 100.0f;
    if (s->source) s->source->SetVolume(s->volume);
}

void AudioManagerScript::StopAllActiveSoundsOfType(const std::string& typeOfSound)
{
    // Any other type, MUSIC included, stops nothing.
    if (typeOfSound != SOUND_EFFECTS) return;
    for (SoundScript& s : soundsArray)
        if (!s.isThemeType && s.source) s.source->Stop();
}

void AudioManagerScript::SetVolumeToAllActiveSoundsOfType(const std::string& typeOfSound, float givenVolume)
{
    if (givenVolume > 1.0f) givenVolume = 1.0f;
    if (givenVolume <= 0.0f) givenVolume = 0.0f;
    bool music;
    if (typeOfSound == SOUND_EFFECTS) music = false;
    else if (typeOfSound == MUSIC) music = true;
    else {
        Log::Error("Nie sprecyzowano co należy zmienić");
        return;
    }
    // Reaches every record of the kind, playing or not, and replaces volumes set one by one
    // through ModifyVolumeByPercentage.
    for (SoundScript& s : soundsArray) {
        if (s.isThemeType != music) continue;
        s.volume = givenVolume;
        if (s.source) s.source->SetVolume(givenVolume);
    }
}

engine::Routine AudioManagerScript::PlaySoundAfterGivenDelayInRealtime(engine::Ref<AudioManagerScript> manager,
                                                                       std::string soundName, float givenDelay,
                                                                       bool isOverloapingAllowed)
{
    co_await engine::WaitForSecondsRealtime{givenDelay};
    // The manager may have been destroyed during the wait.
    if (manager) manager->PlaySound(soundName, isOverloapingAllowed);
}

engine::Routine AudioManagerScript::PlaySoundAfterGivenDelayExcludingPausedPeriod(
    engine::Ref<AudioManagerScript> manager, std::string soundName, float givenDelay)
{
    // Waits in game time, unlike the realtime routine above, and never overlaps a sound already
    // playing.
    co_await engine::WaitForSeconds{givenDelay};
    if (manager) manager->PlaySound(soundName, false);
}
