#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads outside files whole, refusing any larger than the reader is prepared for.
class BoundedFile {
public:
    struct Result {
        std::optional<std::string> bytes;
        // Why nothing was read, naming the file; empty on success.
        std::string error;
        bool missing = false;
    };

    static Result Read(const std::filesystem::path& file, size_t maxBytes);
};

} // namespace engine
