#include "platform/serial/AtomicFile.h"

#include "platform/serial/DurableStorage.h"
#include "platform/serial/FileCalls.h"

#include "platform/app/Log.h"
#include "platform/time/UtcStamp.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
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

constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

// "<file>.<process>-<n>.tmp": no two writers, in one process or in two, share a name, and
// a leftover names the process that left it.
std::filesystem::path TemporaryName(const std::filesystem::path& path)
{
    static std::atomic<unsigned> counter = 0;
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + std::string(TEMPORARY_SUFFIX);
    return temporary;
}

// A leftover is stale when the process that wrote it has gone (or is this one, which is
// not writing it now). The fixed name of earlier builds is always stale.
bool IsStale(const std::string& middle)
{
    if (middle.empty()) return true;
    const size_t dash = middle.find('-');
    if (dash == std::string::npos || dash == 0 || middle.find_first_not_of("0123456789-") != std::string::npos) return false;
    const long writer = std::strtol(middle.c_str(), nullptr, 10);
    if (writer <= 0 || writer == ::getpid()) return true;
    return ::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH;
}

// Removes what interrupted writes left beside the file. Only a regular file can be one of
// ours; anything else under such a name (a folder, a link) is moved or taken out of the
// way with a warning, never followed.
void ClearStaleTemporaries(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    const std::string prefix = path.filename().string() + ".";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(TEMPORARY_SUFFIX)) continue;
        const std::string middle = name.size() >= prefix.size() + TEMPORARY_SUFFIX.size()
            ? name.substr(prefix.size(), name.size() - prefix.size() - TEMPORARY_SUFFIX.size())
            : std::string();
        std::error_code kind;
        const fs::file_status status = fs::symlink_status(entry.path(), kind);
        if (kind) continue;
        std::error_code removed;
        if (fs::is_regular_file(status)) {
            if (IsStale(middle)) fs::remove(entry.path(), removed);
        } else if (fs::is_symlink(status)) {
            fs::remove(entry.path(), removed);
            Log::Warning("A link '" + entry.path().string() + "' was left where a temporary file of '" +
                path.filename().string() + "' goes: " + (removed ? "it cannot be removed: " + removed.message() : "removed"));
        } else {
            fs::path aside = entry.path();
            aside += ".stale-" + UtcStamp();
            fs::rename(entry.path(), aside, removed);
            Log::Warning("A " + std::string(fs::is_directory(status) ? "folder" : "non-regular file") + " '" +
                entry.path().string() + "' was left where a temporary file of '" + path.filename().string() +
                "' goes: " + (removed ? "it cannot be moved aside: " + removed.message() : "moved aside to '" + aside.string() + "'"));
        }
    }
}

// Saving over a link replaces the link by a regular file: the data stays in our folder
// rather than wherever the link points, and the player is told.
void ReportLink(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        Log::Warning("'" + path.string() + "' is a symbolic link: it is replaced by a regular file holding the data");
    }
}

} // namespace

void ReplaceFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    // One write at a time within the process, so that a leftover of this process is stale.
    static std::mutex writing;
    std::lock_guard guard(writing);
    ClearStaleTemporaries(path);
    ReportLink(path);
    const std::filesystem::path temporary = TemporaryName(path);
    FileCalls& calls = FileCalls::Current();
    FileDescriptor file(calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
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
