/*
 * Forwards each call to the POSIX function behind it and holds the one process-wide pointer that
 * decides which implementation Current() hands out. The pointer starts at the system's own calls,
 * so nothing has to be installed before first use.
 */
#include "platform/serial/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
class SystemFileCalls final : public FileCalls {
public:
    int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    ssize_t Write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
    int Sync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Rename(const char* from, const char* to) override { return ::rename(from, to); }
    int Unlink(const char* path) override { return ::unlink(path); }
};

SystemFileCalls g_system;
FileCalls* g_current = &g_system;
} // namespace

FileCalls& FileCalls::Current() { return *g_current; }
// Null selects the system's calls, so g_current is not null after this and Current() can
// dereference it unchecked.
void FileCalls::Install(FileCalls* calls) { g_current = calls ? calls : &g_system; }

} // namespace engine
