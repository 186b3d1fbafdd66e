#pragma once
#include <string>
#include <vector>

namespace engine {

// Starts a helper program (the desktop's opener, its notifier) with an argument vector,
// found on the PATH and never through a shell, so no argument can change what runs. The
// game does not wait for it; a watcher thread reaps it.
class ProcessLauncher {
public:
    // Returns an empty string when the program started, otherwise why not.
    static std::string Launch(const std::vector<std::string>& arguments);
};

} // namespace engine
