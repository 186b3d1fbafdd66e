#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Converts WAV files to the device's sample format on a worker thread, so no frame of the
// game waits for a long sound to be converted.
class AudioDecoder {
public:
    struct Format {
        int frequency = 0;
        uint16_t format = 0;
        int channels = 0;
        bool operator==(const Format&) const = default;
    };
    static constexpr size_t MAX_CONVERTED_BYTES = 512u * 1024 * 1024;
    // The converted samples; empty when the file cannot be converted (or would convert to
    // more than MAX_CONVERTED_BYTES).
    using Done = std::function<void(std::vector<uint8_t> samples)>;

    // Queues `file`; `done` is called on the worker thread when it is converted.
    static void Convert(std::string file, Format to, Done done);
    // Blocks until every queued conversion has finished (tests, tools).
    static void WaitIdle();
    // How many conversions ran on `thread` (tests: none may run on the game thread).
    static int ConversionsOn(std::thread::id thread);
};

} // namespace engine
