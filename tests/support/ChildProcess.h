#pragma once
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Another real process for tests of two copies of the game: a fork that runs `body` and
// exits with its result, whatever it throws. The parent must not hold the data folder
// that the child is to take (DataFolderLock::ReleaseAll before forking).
class ChildProcess {
public:
    explicit ChildProcess(const std::function<int()>& body)
    {
        _pid = ::fork();
        if (_pid == 0) {
            int status = 99;
            try {
                status = body();
            } catch (...) {
            }
            std::_Exit(status);
        }
    }
    ~ChildProcess()
    {
        if (_pid > 0 && !_done) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return _pid; }
    // Until the child stops itself (true) or ends (false).
    bool WaitUntilStopped()
    {
        int status = 0;
        if (::waitpid(_pid, &status, WUNTRACED) != _pid) return false;
        if (WIFSTOPPED(status)) return true;
        _done = true;
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    void Continue() { ::kill(_pid, SIGCONT); }
    void Kill() { ::kill(_pid, SIGKILL); }
    // The exit status, or 128 + the signal that ended it.
    int Wait()
    {
        if (_done) return _status;
        int status = 0;
        while (::waitpid(_pid, &status, 0) == _pid && WIFSTOPPED(status)) {
        }
        _done = true;
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return _status;
    }

private:
    pid_t _pid = -1;
    bool _done = false;
    int _status = 0;
};
