#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/AudioVoice.h"
#include "platform/scene/FieldVisitor.h"

// One entry of the audio manager's sound list; the clip's name is the sound's name.
class SoundScript {
public:
    engine::AudioClipAsset clip;
    // The name the list's author gave the record; it must match the clip's name.
    std::string name;
    bool isThemeType = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Made by the manager at creation: one voice per record.
    std::shared_ptr<engine::AudioVoice> source;

    void Reflect(engine::FieldVisitor& v);
    // The clip's name: the last part of its resource path.
    std::string ClipName() const;
};
