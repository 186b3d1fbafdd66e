#pragma once

namespace engine {

// SIGTERM and SIGINT (timeout, Ctrl-C, a session ending) ask the frame loop to stop
// after the current frame instead of killing the process mid-write. Installed for the
// lifetime of the object; the previous handlers come back afterwards.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    static int Received();
};

} // namespace engine
