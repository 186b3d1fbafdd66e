#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised for any stream the binary serialization reader or writer refuses.
class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
