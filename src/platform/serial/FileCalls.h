#pragma once
#include <cstddef>
#include <sys/types.h>

namespace engine {

// The system calls the crash-safe file writer makes, behind one seam so that tests can
// fail or cut off any one of them. Each returns what the POSIX call returns and sets errno.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;

    // The calls in use: the system's own unless a test installed others.
    static FileCalls& Current();
    // Installs `calls` (not owned) until Install(nullptr) brings back the system's.
    static void Install(FileCalls* calls);
};

} // namespace engine
