#include "platform/serial/AtomicFile.h"

#include "platform/serial/DurableStorage.h"
#include "platform/serial/FileCalls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Describes the failure in errno; call it straight after the failing call.
std::runtime_error FileError(const std::filesystem::path& path, const char* action)
{
    const int error = errno;
    return std::runtime_error(std::string("cannot ") + action + " '" + path.string() + "': " + std::strerror(error));
}

// Closes the descriptor when the scope ends unless it was closed on purpose.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (_fd >= 0) {
            FileCalls::Current().Close(_fd);
        }
    }
    int Get() const { return _fd; }
    // Returns close's own result: on some file systems a failed write shows only here.
    int Close()
    {
        const int result = FileCalls::Current().Close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

void WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = FileCalls::Current().Write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(path, "write");
        }
        done += static_cast<size_t>(written);
    }
}

// Makes the rename itself durable. The new content is already complete under its final
// name, so a folder that cannot be synced (some file systems refuse) is not a failure.
void SyncFolder(const std::filesystem::path& folder)
{
    const FileDescriptor dir(
        FileCalls::Current().Open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (dir.Get() >= 0) {
        FileCalls::Current().Sync(dir.Get());
    }
}

} // namespace

void ReplaceFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // A leftover from an interrupted write is simply overwritten.
    FileCalls& calls = FileCalls::Current();
    FileDescriptor file(calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
        throw FileError(temporary, "create");
    }
    try {
        WriteAll(file.Get(), bytes, temporary);
        if (calls.Sync(file.Get()) != 0) {
            throw FileError(temporary, "flush");
        }
        if (file.Close() != 0) {
            throw FileError(temporary, "close");
        }
        if (calls.Rename(temporary.c_str(), path.c_str()) != 0) {
            throw FileError(path, "replace");
        }
    } catch (...) {
        calls.Unlink(temporary.c_str());
        throw;
    }
    SyncFolder(path.parent_path());
    DurableStorage::Commit();
}

void WriteFileWhole(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    FileDescriptor file(FileCalls::Current().Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
        throw FileError(path, "create");
    }
    // Devices and pipes are written to but never removed.
    struct stat info {};
    const bool regular = ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode);
    try {
        WriteAll(file.Get(), bytes, path);
        if (file.Close() != 0) {
            throw FileError(path, "close");
        }
    } catch (...) {
        if (regular) {
            FileCalls::Current().Unlink(path.c_str());
        }
        throw;
    }
}

} // namespace engine
