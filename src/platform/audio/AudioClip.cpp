#include "platform/audio/AudioClip.h"

#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"

#include <SDL_mixer.h>
#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache()
{
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}
} // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double duration)
    : _name(std::move(name)), _chunk(chunk), _duration(duration)
{
}

AudioClip::~AudioClip()
{
    if (_chunk) Mix_FreeChunk(_chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file)
{
    const std::string key = file.lexically_normal().string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!AudioDevice::IsOpen()) AudioDevice::Open({.silent = true});
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > MAX_FILE_BYTES) {
        Log::Warning("Sound file " + key + (ec ? " cannot be read" : " is too large"));
        return nullptr;
    }
    Mix_Chunk* chunk = AudioDevice::IsOpen() ? Mix_LoadWAV(key.c_str()) : nullptr;
    if (!chunk) {
        Log::Warning("Sound file " + key + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    // The mixer's conversion leaves the buffer at its working size, several times the
    // converted sound; give the rest back.
    if (chunk->allocated && chunk->alen > 0) {
        if (auto* shrunk = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = shrunk;
    }
    const double duration = static_cast<double>(chunk->alen) / AudioDevice::BytesPerSecond();
    auto clip = std::make_shared<AudioClip>(file.stem().string(), chunk, duration);
    cache.emplace(key, clip);
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

} // namespace engine
