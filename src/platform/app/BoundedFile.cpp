#include "platform/app/BoundedFile.h"

#include <algorithm>
#include <fstream>

namespace engine {

BoundedFile::Result BoundedFile::Read(const std::filesystem::path& file, size_t maxBytes)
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
    if (!std::filesystem::is_regular_file(file, ec)) {
        result.error = file.string() + ": not a regular file";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = file.string() + ": cannot be opened";
        return result;
    }
    // Read past the limit instead of trusting the size the folder reports, in pieces, so
    // that a small file does not cost a buffer of the largest one.
    std::string bytes;
    char piece[16 * 1024];
    while (in && bytes.size() <= maxBytes) {
        in.read(piece, sizeof piece);
        bytes.append(piece, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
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
