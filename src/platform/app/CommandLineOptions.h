#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What the command line asks of a run; empty paths and missing values mean "not given".
struct CommandLineOptions {
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    std::optional<int> level;
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<uint32_t> seed;
    std::filesystem::path dataDir;
    std::filesystem::path cacheDir;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    std::filesystem::path screenshot;
    std::filesystem::path input;
    std::filesystem::path log;
    std::filesystem::path record;
    // Seconds of game time for the random player; the game runs it.
    std::optional<int> monkey;
    bool digest = false;
    // A frame that takes longer than this in real time stops the run as hung (0: never).
    double frameWatchdogSeconds = 0.0;
    // Replaces the remote configuration's link of the game's data; empty: none.
    std::optional<std::string> remoteConfig;
    // The self-test to run; the game names the kinds.
    std::string selftest;
    // A range of levels for the self-test or the built-in player.
    std::optional<int> from;
    std::optional<int> to;
    bool autoplay = false;
    // A switch for tests: the enemies never fire.
    bool harmlessEnemies = false;
    // The desktop ad service: no connection, loads that fail, shows that fail with this error.
    bool adsOffline = false;
    bool adsFailLoads = false;
    std::string adsFailShows;
    bool version = false;
    bool help = false;
};

} // namespace engine
