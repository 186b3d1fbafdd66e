#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/InputScript.h"

namespace engine {

class InputRecorder;
class Runtime;

// Once a second of frames a recording notes the world's fingerprint; its replay compares
// its own after the same frame. A replay that parts from its session (something the input
// does not decide, such as wall-clock time, memory addresses or uninitialised memory)
// thus says after which frame it did, and the run fails there instead of ending elsewhere
// unnoticed.
class StateCheckpoints {
public:
    static constexpr int64_t INTERVAL_FRAMES = 60;
    using Fingerprint = std::function<uint64_t(const Runtime&)>;

    // Without one, nothing is noted or compared.
    void SetFingerprint(Fingerprint fingerprint) { _fingerprint = std::move(fingerprint); }
    void RecordInto(InputRecorder& recorder) { _recorder = &recorder; }
    void Expect(std::vector<InputScriptCheckpoint> recorded);

    // After the frame ran; false from the first checkpoint that differs.
    bool AfterFrame(const Runtime& runtime, int64_t frame);

private:
    Fingerprint _fingerprint;
    InputRecorder* _recorder = nullptr;
    std::vector<InputScriptCheckpoint> _expected;
    size_t _next = 0;
    bool _parted = false;
};

} // namespace engine
