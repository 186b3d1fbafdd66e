#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// Reads a whole regular file, refusing one larger than maxBytes. Throws
// std::runtime_error naming the file.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, size_t maxBytes);

// Replaces the file with the bytes so that at every moment, crash or power loss included,
// the path holds either the old content whole or the new content whole: the bytes go to
// a temporary file beside it, are flushed to the disk, and the temporary file is renamed
// over the old one. On failure the old file is untouched, the temporary file is removed
// and std::runtime_error names the file and the cause.
void ReplaceFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

} // namespace engine
