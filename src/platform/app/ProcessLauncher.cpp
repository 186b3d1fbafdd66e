/*
 * Spawns the program with the game's own environment and leaves the waiting to a detached thread.
 */
#include "platform/app/ProcessLauncher.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

std::string ProcessLauncher::Launch(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.front().empty()) return "no program given";
    // argv needs writable pointers; the copies own that storage until the spawn call returns.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns its error code instead of setting errno.
    if (error != 0) return std::strerror(error);
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return "";
}

} // namespace engine
