#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A fault in a data file; the message names the file and, where there is one, the field.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + (field.empty() ? "" : ": field '" + field + "'") + ": " + problem)
    {
    }
};

} // namespace engine
