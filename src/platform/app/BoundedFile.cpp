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
    // Read up to one byte past the limit instead of trusting the size the folder reports,
    // growing the buffer by chunks: a limit of megabytes must not cost megabytes for every
    // small file.
    constexpr size_t CHUNK = 64 * 1024;
    std::string bytes;
    size_t got = 0;
    while (in && got <= maxBytes) {
        bytes.resize(std::min(maxBytes + 1, got + CHUNK));
        in.read(bytes.data() + got, static_cast<std::streamsize>(bytes.size() - got));
        got += static_cast<size_t>(in.gcount());
    }
    if (in.bad()) {
        result.error = file.string() + ": read error";
        return result;
    }
    if (got > maxBytes) {
        result.error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    bytes.resize(got);
    result.bytes = std::move(bytes);
    return result;
}

} // namespace engine
