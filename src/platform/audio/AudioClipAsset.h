#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldVisitor.h"

namespace engine {

// A field that names a sound clip by resource path (a .wav or .ogg file under content/).
class AudioClipAsset final : public AssetReference {
public:
    const char* GetAssetKind() const override { return "sound"; }
    // Null when the path names no readable clip.
    std::shared_ptr<AudioClip> Load() const;
    static bool Exists(std::string_view resourcePath);
};

} // namespace engine
