// The command line is outside data: the bytes, split at NUL into arguments, either give
// options or an error, never both and never neither.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments;
    std::string current;
    for (size_t i = 0; i < size && arguments.size() < 64; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    arguments.push_back(current);
    const auto result = engine::CommandLine::Parse(arguments);
    if (result.Ok() == !result.error.empty()) std::abort();
    return 0;
}
