#pragma once
#include "platform/audio/AudioDecoder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound (WAV or OGG). Its name is the file name without the extension.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static constexpr uintmax_t MAX_FILE_BYTES = 64u * 1024 * 1024;

    // Loads a clip once per path; later calls return the same clip. Opens the silent
    // backend if no audio is open yet. Returns null, with a warning, if it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    static void ClearCache();

    AudioClip(std::string name, Mix_Chunk* chunk, double duration);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    double Duration() const { return _duration; }
    // The sound in the device's format; null until its conversion has arrived, or (warned
    // once) when it cannot be converted.
    Mix_Chunk* Chunk() const { return _chunk; }
    // Starts converting the sound on the worker, once; the result is taken over between
    // frames on the game thread (MainThreadQueue).
    void Prepare();
    bool IsConverting() const { return _converting; }
    // Calls `then` once the conversion under way has arrived (at once when none is),
    // unless `guard` has expired by then.
    void WhenConverted(std::weak_ptr<const void> guard, std::function<void()> then);

private:
    void Receive(std::vector<uint8_t> samples, const AudioDecoder::Format& format);

    std::string _name;
    Mix_Chunk* _chunk;
    double _duration;
    // The file still to convert.
    std::string _file;
    bool _converting = false;
    // The samples a converted WAV's chunk plays from.
    std::vector<uint8_t> _samples;
    std::vector<std::pair<std::weak_ptr<const void>, std::function<void()>>> _waiting;
};

} // namespace engine
