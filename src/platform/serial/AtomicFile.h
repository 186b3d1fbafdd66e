#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// Replaces the file with the bytes so that at every moment, crash or power loss included,
// the path holds either the old content whole or the new content whole: the bytes go to
// a temporary file beside it, are flushed to the disk, and the temporary file is renamed
// over the old one. On failure the old file is untouched, the temporary file is removed
// and std::runtime_error names the file and the cause. The temporary file's name is unique
// to the writer, so that two writers never empty each other's; what earlier writes left
// behind is cleared first (see the source).
void ReplaceFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Writes the bytes to the path (created or emptied) checking every step, for files that
// are not the player's data. On failure a part-written regular file is removed and
// std::runtime_error names the file and the cause.
void WriteFileWhole(const std::filesystem::path& path, std::span<const uint8_t> bytes);

} // namespace engine
