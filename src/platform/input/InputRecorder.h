#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/InputEvent.h"

namespace engine {

// Writes the input a session receives as a replay script for --input, with the seed, one
// line per event as it arrives: each line goes to the file at once, so a crash or a signal
// leaves every event before it. What a script cannot say (a pad coming or going, keys it
// has no name for, the eleventh finger) is left out; every pad is recorded as pad 0.
class InputRecorder {
public:
    // Creates or empties the file and writes the header; the error says why not (a FIFO
    // that nobody reads, a target that takes no bytes).
    bool Open(const std::filesystem::path& file, uint32_t seed, std::string* error);
    // A queued event and the frame that applies it; screenHeight turns the screen's
    // bottom-left origin into the window's top-left one.
    void Record(const InputEvent& event, int64_t frame, int screenHeight);
    // Notes the world's fingerprint after a frame, for the replay to compare.
    void Checkpoint(int64_t frame, uint64_t fingerprint);
    // Notes where the session ended and closes the file.
    void Close(int64_t frames);

    bool IsOpen() const { return _file != nullptr; }
    int64_t RecordedEvents() const { return _recorded; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    // False, with the file closed, when the line could not be written; the failure is
    // logged once unless the caller reports it.
    bool WriteLine(const std::string& line, bool reportFailure = true);

    std::unique_ptr<std::FILE, FileCloser> _file;
    std::filesystem::path _path;
    int64_t _recorded = 0;
    bool _full = false;
    std::string _writeError;
};

} // namespace engine
