/*
 * Finds a sound's .ogg or .wav file, either to test that it exists or to load it.
 */
#include "platform/audio/AudioClipAsset.h"

#include "platform/assets/Resources.h"

namespace engine {

namespace {
// The bool exists only so that the registration runs during static initialisation.
const bool checkerRegistered = [] {
    Resources::RegisterAssetChecker("sound", &AudioClipAsset::Exists);
    return true;
}();
} // namespace

bool AudioClipAsset::Exists(std::string_view resourcePath)
{
    return Resources::FindFile(resourcePath, {".ogg", ".wav"}).has_value();
}

std::shared_ptr<AudioClip> AudioClipAsset::Load() const
{
    std::optional<std::filesystem::path> file = Resources::FindFile(path, {".ogg", ".wav"});
    return file ? AudioClip::Load(*file) : nullptr;
}

} // namespace engine
