#pragma once
#include "platform/audio/AudioDecoder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A sound (WAV or OGG). Its name is the file name without the extension. A long WAV (the
// music) is streamed from its file as it plays: converted whole it would hold several
// times its file's size for as long as it is loaded.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static constexpr uintmax_t MAX_FILE_BYTES = 64u * 1024 * 1024;
    static constexpr double STREAM_AFTER_SECONDS = 10.0;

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
    bool IsStreamed() const { return _streamed; }
    // A streamed clip's player, opened on first use; null (warned once) when it cannot be.
    Mix_Music* Music();
    // Starts converting the sound on the worker, once (nothing to do for a streamed one); the result is taken over between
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
    // The file still to convert, or the streamed one.
    std::string _file;
    bool _streamed = false;
    Mix_Music* _music = nullptr;
    bool _musicFailed = false;
    bool _converting = false;
    // The samples a converted WAV's chunk plays from.
    std::vector<uint8_t> _samples;
    std::vector<std::pair<std::weak_ptr<const void>, std::function<void()>>> _waiting;
};

} // namespace engine
