#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The process's resident memory as the kernel counts it (/proc/self/status); 0 where
// there is no such file.
class ProcessMemory {
public:
    static int64_t ResidentKilobytes();
    static int64_t PeakResidentKilobytes();
    // The kilobytes of a "Name:   123 kB" line of a status text; 0 when it has none.
    static int64_t FieldKilobytes(std::string_view status, std::string_view name);
};

} // namespace engine
