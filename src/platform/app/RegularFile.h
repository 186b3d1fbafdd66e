#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace engine {

// Opens files of the data folder and of the content so that nothing else passes for one:
// the open never blocks (a FIFO has no writer), a link is refused where the file must be
// ours, and what was opened is checked to be a regular file.
class RegularFile {
public:
    enum class Links { Follow, Refuse };

    // The descriptor (close-on-exec, blocking once checked), or -1 with `error` saying why.
    static int Open(const std::filesystem::path& file, int flags, Links links, std::string& error, mode_t mode = 0644);
};

} // namespace engine
