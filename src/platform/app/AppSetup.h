#pragma once
#include <cstdint>
#include "platform/app/CommandLineOptions.h"

namespace engine {

// Applies the options that concern the application as a whole, before anything else
// runs: the log file, the data and cache folders, the remote configuration's link and
// the random seed (a given seed, or a fresh one per run).
class AppSetup {
public:
    // Returns the seed the random generator got (given or drawn).
    static uint32_t Apply(const CommandLineOptions& options);
};

} // namespace engine
