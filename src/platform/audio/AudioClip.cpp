#include "platform/audio/AudioClip.h"

#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/MainThreadQueue.h"

#include <SDL_mixer.h>
#include <map>
#include <optional>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache()
{
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// The length of a WAV file from its header and data, without converting it; empty for
// other formats.
std::optional<double> WavDuration(const std::string& file)
{
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) return std::nullopt;
    SDL_FreeWAV(data);
    const double bytesPerSecond = static_cast<double>(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (bytesPerSecond <= 0.0) return std::nullopt;
    return length / bytesPerSecond;
}

Mix_Chunk* Decode(const std::string& file)
{
    Mix_Chunk* chunk = AudioDevice::IsOpen() ? Mix_LoadWAV(file.c_str()) : nullptr;
    if (!chunk) {
        Log::Warning("Sound file " + file + " cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    // The mixer's conversion leaves the buffer at its working size, several times the
    // converted sound; give the rest back.
    if (chunk->allocated && chunk->alen > 0) {
        if (auto* shrunk = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = shrunk;
    }
    return chunk;
}
} // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double duration)
    : _name(std::move(name)), _chunk(chunk), _duration(duration)
{
}

AudioClip::~AudioClip()
{
    if (_chunk) Mix_FreeChunk(_chunk);
    if (_music) Mix_FreeMusic(_music);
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
    std::shared_ptr<AudioClip> clip;
    // A WAV is converted to the device's format when first asked for, on the worker:
    // converting every sound of the game took a large part of start-up, and most are not
    // played at once.
    if (std::optional<double> duration = AudioDevice::IsOpen() ? WavDuration(key) : std::nullopt) {
        clip = std::make_shared<AudioClip>(file.stem().string(), nullptr, *duration);
        clip->_file = key;
        clip->_streamed = *duration > STREAM_AFTER_SECONDS;
    } else {
        Mix_Chunk* chunk = Decode(key);
        if (!chunk) return nullptr;
        clip = std::make_shared<AudioClip>(file.stem().string(), chunk,
                                           static_cast<double>(chunk->alen) / AudioDevice::BytesPerSecond());
    }
    cache.emplace(key, clip);
    return clip;
}

Mix_Music* AudioClip::Music()
{
    if (_music || !_streamed || _musicFailed || !AudioDevice::IsOpen()) return _music;
    _music = Mix_LoadMUS(_file.c_str());
    _musicFailed = !_music;
    if (_musicFailed) Log::Warning("Sound file " + _file + " cannot be played: " + Mix_GetError());
    return _music;
}

void AudioClip::Prepare()
{
    if (_chunk || _converting || _streamed || _file.empty() || !AudioDevice::IsOpen()) return;
    _converting = true;
    const AudioDecoder::Format to = AudioDevice::OutputFormat();
    // A clip destroyed meanwhile drops the samples with the task.
    AudioDecoder::Convert(_file, to, [clip = weak_from_this(), to](std::vector<uint8_t> samples) {
        MainThreadQueue::PostAfter(0.0, clip, [clip, to, samples = std::move(samples)]() mutable {
            if (auto alive = clip.lock()) alive->Receive(std::move(samples), to);
        });
    });
}

void AudioClip::Receive(std::vector<uint8_t> samples, const AudioDecoder::Format& format)
{
    _converting = false;
    // A device reopened in another format meanwhile cannot play these samples.
    if (!samples.empty() && AudioDevice::IsOpen() && format == AudioDevice::OutputFormat()) {
        _samples = std::move(samples);
        _chunk = Mix_QuickLoad_RAW(_samples.data(), static_cast<Uint32>(_samples.size()));
    }
    if (!_chunk) Log::Warning("Sound file " + _file + " cannot be decoded");
    _file.clear();
    auto waiting = std::exchange(_waiting, {});
    for (auto& [guard, then] : waiting)
        if (!guard.expired()) then();
}

void AudioClip::WhenConverted(std::weak_ptr<const void> guard, std::function<void()> then)
{
    if (_converting) _waiting.emplace_back(std::move(guard), std::move(then));
    else then();
}

void AudioClip::ClearCache() { Cache().clear(); }

} // namespace engine
