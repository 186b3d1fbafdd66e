#pragma once
#include "platform/render/OffscreenBackend.h"
#include "platform/app/CommandLineOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// GNU-style long options: "--level 5" or "--level=5"; "-h" is short for "--help".
class CommandLine {
public:
    static constexpr int MAX_LEVEL = 9999;
    static constexpr int64_t MAX_FRAMES = 1'000'000'000;
    // The largest frame any run can draw: a headless run's offscreen surface bounds it.
    static constexpr int MAX_SIDE = OffscreenBackend::MAX_SIDE;
    static constexpr int MAX_MONKEY_SECONDS = 1'000'000;

    struct Result {
        CommandLineOptions options;
        // A message naming the bad argument; empty when the line parsed.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    static Result Parse(int argc, const char* const* argv);
    // The arguments without the program name.
    static Result Parse(const std::vector<std::string>& arguments);
    static std::string HelpText(std::string_view programName);
};

} // namespace engine
