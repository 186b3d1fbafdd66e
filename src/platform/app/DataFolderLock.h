#pragma once
#include <filesystem>
#include <string>

namespace engine {

// One writer per data folder: the running game holds an advisory lock on a file in the
// folder, and a second copy of the game on the same folder reads but does not write until
// the first one has closed. Every writer of the folder asks MayWrite first. The desktop
// holds a lock on an open file; another platform may decide differently behind the same
// calls.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "data.lock";

    // Whether this process holds the folder, taking it when it is free. While another
    // process holds it, the first refusal is logged as a warning naming that process;
    // later calls try again quietly, so that the folder is taken once the other one closes.
    static bool MayWrite(const std::filesystem::path& folder);
    // Whether a refusal has been seen in this run, for the player to be told.
    static bool WasRefused();
    // The text that tells the player why nothing is saved; empty while nothing was refused.
    static std::string RefusalNotice();
    // Lets go of every folder held (tests; the system lets go at exit).
    static void ReleaseAll();
};

} // namespace engine
