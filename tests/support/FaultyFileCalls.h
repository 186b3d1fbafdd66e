#pragma once
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstddef>
#include <unistd.h>

#include "platform/serial/FileCalls.h"

// Thrown where a simulated crash cuts the writer off. Not a std::exception, so that no
// handler of the code under test can mistake it for an ordinary failure.
struct SimulatedCrash {};

// The system's file calls with one step going wrong: the k-th open, write, sync, close or
// rename (counting from 1) fails with an error (Fail), or the process "dies" there
// (Stop): a write puts down half its bytes, and nothing after it reaches the disk. Writes
// go down at most WRITE_CHUNK bytes a call, so that a file takes several write steps.
// Installed for the lifetime of the object.
class FaultyFileCalls final : public engine::FileCalls {
public:
    enum class Mode { Fail, Stop };
    static constexpr size_t WRITE_CHUNK = 48;

    FaultyFileCalls(Mode mode, int faultyStep) : _mode(mode), _faultyStep(faultyStep) { Install(this); }
    ~FaultyFileCalls() override { Install(nullptr); }
    FaultyFileCalls(const FaultyFileCalls&) = delete;
    FaultyFileCalls& operator=(const FaultyFileCalls&) = delete;

    // Whether the faulty step was reached: false once k is past the writer's last step.
    bool Reached() const { return _steps >= _faultyStep; }

    int Open(const char* path, int flags, mode_t mode) override
    {
        return Step(EIO) ? -1 : ::open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, size_t size) override
    {
        const size_t chunk = size < WRITE_CHUNK ? size : WRITE_CHUNK;
        if (!_crashed && _steps + 1 == _faultyStep && _mode == Mode::Stop) {
            ++_steps;
            _crashed = true;
            (void)!::write(fd, data, chunk / 2);
            throw SimulatedCrash{};
        }
        return Step(ENOSPC) ? -1 : ::write(fd, data, chunk);
    }
    int Sync(int fd) override { return Step(EIO) ? -1 : ::fsync(fd); }
    // A dead process's descriptors are closed by the system, a live one's close may fail.
    // Closing runs in destructors too, so a crash there takes effect from the next step.
    int Close(int fd) override
    {
        const int result = ::close(fd);
        if (_crashed || ++_steps != _faultyStep) return result;
        if (_mode == Mode::Stop) {
            _crashed = true;
            return result;
        }
        errno = EIO;
        return -1;
    }
    int Rename(const char* from, const char* to) override { return Step(EIO) ? -1 : ::rename(from, to); }
    // Clean-up after a failure is not a step; after a crash it never happens.
    int Unlink(const char* path) override { return _crashed ? 0 : ::unlink(path); }

private:
    // Counts a step; true when this one is to fail (errno set). A crash throws.
    bool Step(int error)
    {
        if (_crashed) throw SimulatedCrash{};
        if (++_steps != _faultyStep) return false;
        if (_mode == Mode::Stop) {
            _crashed = true;
            throw SimulatedCrash{};
        }
        errno = error;
        return true;
    }

    Mode _mode;
    int _faultyStep;
    int _steps = 0;
    bool _crashed = false;
};
