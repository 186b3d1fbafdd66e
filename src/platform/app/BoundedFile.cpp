#include "platform/app/BoundedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

BoundedFile::Result BoundedFile::Read(const std::filesystem::path& file, size_t maxBytes, RegularFile::Links links)
{
    Result result;
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    // A folder that cannot be searched hides the file: that is not the same as no file.
    if (ec) {
        result.error = file.string() + ": cannot be looked up: " + ec.message();
        return result;
    }
    if (!exists) {
        result.missing = true;
        result.error = file.string() + ": no such file";
        return result;
    }
    std::string why;
    const int fd = RegularFile::Open(file, O_RDONLY, links, why);
    if (fd < 0) {
        result.error = file.string() + ": " + why;
        return result;
    }
    // Read past the limit instead of trusting the size the folder reports, in pieces, so
    // that a small file does not cost a buffer of the largest one.
    std::string bytes;
    char piece[16 * 1024];
    bool failed = false;
    while (bytes.size() <= maxBytes) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        bytes.append(piece, static_cast<size_t>(got));
    }
    ::close(fd);
    if (failed) {
        result.error = file.string() + ": read error";
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

} // namespace engine
