#include "platform/app/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

int RegularFile::Open(const std::filesystem::path& file, int flags, Links links, std::string& error, mode_t mode)
{
    const int extra = O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(file.c_str(), flags | extra, mode);
    if (fd < 0) {
        error = errno == ELOOP && links == Links::Refuse ? "a symbolic link, not a regular file" : std::string("cannot be opened: ") + std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace engine
