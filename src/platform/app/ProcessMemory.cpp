/*
 * Reads the kernel's status text afresh on each query and picks one field out of it by name. A
 * missing file gives an empty text, which the parser answers with 0.
 */
#include "platform/app/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

namespace {
int64_t FromStatus(std::string_view name)
{
    std::ifstream file("/proc/self/status");
    std::stringstream text;
    // Copied to the end of the stream, since files under /proc report no usable size.
    text << file.rdbuf();
    return ProcessMemory::FieldKilobytes(text.str(), name);
}
} // namespace

int64_t ProcessMemory::ResidentKilobytes() { return FromStatus("VmRSS"); }
int64_t ProcessMemory::PeakResidentKilobytes() { return FromStatus("VmHWM"); }

int64_t ProcessMemory::FieldKilobytes(std::string_view status, std::string_view name)
{
    size_t at = 0;
    while (at < status.size()) {
        size_t end = status.find('\n', at);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        // The colon must follow the name directly, so a longer field name with the same start does
        // not match. The length test keeps the index inside the line.
        if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':') continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        int64_t kilobytes = 0;
        const auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // from_chars stops at the first character that is no digit, so "123 kB" gives 123.
        return error == std::errc() && stop != line.data() ? kilobytes : 0;
    }
    return 0;
}

} // namespace engine
