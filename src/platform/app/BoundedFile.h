#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/app/RegularFile.h"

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

    // Only a regular file is read (see RegularFile); `links` Refuse for files the game
    // itself writes, which are never links.
    static Result Read(const std::filesystem::path& file, size_t maxBytes,
        RegularFile::Links links = RegularFile::Links::Follow);
};

} // namespace engine
