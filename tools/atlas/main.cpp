// Packs the SVG sprites of a content folder into atlas pages for the game to load.
// Usage: tankraid_atlas --content DIR --out DIR --density D [--density D...] [--jobs N]
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "platform/render/SpriteAtlasBuilder.h"

namespace {
// Returns 2 for a bad command line, so that scripts can tell it from a failed build, which exits
// with 1.
int Usage(const std::string& problem)
{
    std::cerr << "tankraid_atlas: " << problem
              << "\nUsage: tankraid_atlas --content DIR --out DIR --density D [--density D...] [--jobs N]\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    engine::SpriteAtlasBuilder::Options options;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one job.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so this check comes before the name is looked at: a lone
        // unknown option at the end is reported as missing its value.
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--content") options.content = value;
        else if (arg == "--out") options.output = value;
        else if (arg == "--density") {
            const float d = std::strtof(value.c_str(), &end);
            // Rejects text without a number, trailing characters as in "1.5x", and zero or less.
            // The negated comparison also catches NaN, which d <= 0 would let through.
            if (end == value.c_str() || *end || !(d > 0.0f)) return Usage("bad density " + value);
            // Densities add up over repeated options, while for the other options the last value
            // wins.
            options.densities.push_back(d);
        } else if (arg == "--jobs") {
            const long jobs = std::strtol(value.c_str(), &end, 10);
            // strtol clamps a number too big for long, so the upper limit rejects that too.
            if (end == value.c_str() || *end || jobs < 1 || jobs > 256) return Usage("bad job count " + value);
            options.jobs = static_cast<int>(jobs);
        } else return Usage("unknown option " + arg);
    }
    if (options.content.empty() || options.output.empty() || options.densities.empty())
        return Usage("--content, --out and --density are needed");
    const auto start = std::chrono::steady_clock::now();
    try {
        const auto s = engine::SpriteAtlasBuilder::Build(options);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cout << "Packed " << s.sprites << " sprites into " << s.pages << " atlas pages in " << ms.count() << " ms ("
                  << s.tooLarge << " rasters too large, drawn from their SVG)\n";
    } catch (const std::exception& e) {
        std::cerr << "tankraid_atlas: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
