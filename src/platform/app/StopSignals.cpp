/*
 * The handler merely stores the signal's number, which the frame loop can poll through Received.
 * The constructor installs it and the destructor restores the saved handlers, which are globals,
 * so two objects must not overlap.
 */
#include "platform/app/StopSignals.h"

#include <csignal>

namespace engine {

namespace {
// A handler may portably write to an object of this type.
volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};

void Note(int signal) { g_received = signal; }
} // namespace

StopSignals::StopSignals()
{
    // Clears a signal noted during an earlier object's lifetime.
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    // Restartable system calls that the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
}

StopSignals::~StopSignals()
{
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
}

int StopSignals::Received() { return g_received; }

} // namespace engine
