#include "platform/services/DesktopLinkOpener.h"

#include "platform/app/Log.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

void DesktopLinkOpener::Open(const std::string& url)
{
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Cannot open link " + url + ": " + std::strerror(error));
        return;
    }
    // Reap the opener so that it leaves no zombie behind; the game does not wait for it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

} // namespace engine
