#pragma once
#include <string>

namespace engine {

// Where content arrives in parts (a page downloads it in packages after the first frame),
// whether a content path (relative to the content folder, a file or a folder) is there yet.
// On the desktop everything is on disk from the start.
class ContentPackages {
public:
    static bool IsAvailable(const std::string& path);
    // Asks for the package that holds `path` ahead of the others; harmless when it is there.
    static void Request(const std::string& path);
};

} // namespace engine
