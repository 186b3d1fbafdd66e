/*
 * Holds a folder by keeping a descriptor with an flock on its lock file open in a map; closing the
 * descriptor frees the folder. MayWrite answers from that map first and otherwise tries the lock
 * without waiting. Only a lock held elsewhere refuses the write; when no lock can be had for
 * another reason, writing is allowed. One mutex covers the shared state, so calls may come from
 * several threads.
 */
#include "platform/app/DataFolderLock.h"

#include "platform/app/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
struct Held {
    std::mutex mutex;
    std::map<std::string, int> folders; // folder -> descriptor that holds the lock
    // Folders whose warning is already in the log, so that repeated attempts stay quiet. Taking
    // the lock removes the entry, and a later refusal would be logged again.
    std::set<std::string> refusedOnce;
    bool refused = false;
};

Held& State()
{
    static Held held;
    return held;
}

// The process id the holder wrote into the lock file, for the message.
std::string HolderOf(int fd)
{
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    std::string holder = got > 0 ? std::string(text, static_cast<size_t>(got)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    // Only plain digits are believed: "4312\n" gives 4312, while an empty file or other text gives
    // "unknown".
    return holder.find_first_not_of("0123456789") == std::string::npos && !holder.empty() ? holder : "unknown";
}

// Emptied first, because a shorter id would leave the tail of a longer one: "98\n" over "12345\n"
// would read "98\n45\n". A failure is ignored, as the id serves only the other copy's message.
void WriteOwnId(int fd)
{
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, id.data(), id.size(), 0);
    }
}
} // namespace

bool DataFolderLock::MayWrite(const std::filesystem::path& folder)
{
    Held& state = State();
    std::error_code ec;
    // One spelling per folder: a second lock of this process's own would refuse it.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    const std::string key = (ec ? folder : canonical).lexically_normal().string();
    std::lock_guard guard(state.mutex);
    if (state.folders.contains(key)) return true;
    const std::filesystem::path file = folder / FILE_NAME;
    // There is no O_TRUNC, since the file may hold the id of the process that has the lock.
    // O_NOFOLLOW refuses a symbolic link under this name, and O_CLOEXEC keeps a started program
    // from inheriting the descriptor and with it the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    // No folder yet: nobody writes there, and the write that needs it fails on its own.
    if (fd < 0 && errno == ENOENT) return true;
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string cause = fd < 0 ? std::strerror(errno) : "not a regular file";
        if (fd >= 0) ::close(fd);
        // Without a lock file the writes themselves still merge with what is on disk.
        if (state.refusedOnce.insert(key).second) {
            Log::Warning("Data folder lock '" + file.string() + "' cannot be used (" + cause +
                "); saving goes on without it");
        }
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied at once, because the calls below may change errno.
        const int error = errno;
        // EWOULDBLOCK is the one answer that means another holder; other errors say that locking
        // itself did not work.
        if (error != EWOULDBLOCK) {
            ::close(fd);
            if (state.refusedOnce.insert(key).second) {
                Log::Warning("Data folder lock '" + file.string() + "' is not supported here (" +
                    std::strerror(error) + "); saving goes on without it");
            }
            return true;
        }
        const std::string holder = HolderOf(fd);
        ::close(fd);
        state.refused = true;
        if (state.refusedOnce.insert(key).second) {
            Log::Warning("Another copy of the game (process " + holder + ") is using the data folder '" +
                folder.string() + "': this copy does not save until that one has closed");
        }
        return false;
    }
    WriteOwnId(fd);
    // The descriptor stays open on purpose: the map owns it from here until ReleaseAll.
    state.folders.emplace(key, fd);
    state.refused = false;
    if (state.refusedOnce.erase(key) > 0) {
        Log::Message("The data folder '" + folder.string() + "' is free again: this copy saves from now on");
    }
    return true;
}

bool DataFolderLock::WasRefused()
{
    // The mutex is not recursive, so this must not be called by code that already holds it.
    std::lock_guard guard(State().mutex);
    return State().refused;
}

std::string DataFolderLock::RefusalNotice()
{
    return WasRefused() ? "Another copy of the game is running: progress is not saved" : "";
}

void DataFolderLock::ReleaseAll()
{
    Held& state = State();
    std::lock_guard guard(state.mutex);
    for (const auto& [folder, fd] : state.folders) ::close(fd);
    state.folders.clear();
    state.refusedOnce.clear();
    state.refused = false;
}

} // namespace engine
