#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound (WAV or OGG). Its name is the file name without the extension.
class AudioClip {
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
    // The sound in the device's format, converted on first use; null (warned once) when
    // it cannot be.
    Mix_Chunk* Chunk() const;

private:
    std::string _name;
    mutable Mix_Chunk* _chunk;
    double _duration;
    // The file still to convert.
    mutable std::string _file;
};

} // namespace engine
