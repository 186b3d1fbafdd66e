/*
 * Measures the CPU time of loading each level and of running its ordinary undrawn frames, and
 * keeps the figures for the whole process. The first call of Get runs every measurement in the
 * constructor; later calls and the three pickers only read the stored list. Measuring changes
 * global state (selected level, data folders, log echo) and ends by putting fixed defaults back,
 * not the caller's values, so call Get before setting any of these.
 */
#include "LevelCosts.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameManagerScript.h"
#include "level/LevelGeneratorScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {
// Past the start-up frames of a level, then a sample of ordinary ones.
constexpr int WARM_UP_FRAMES = 30;
constexpr int SAMPLE_FRAMES = 60;

// Loads the level and, when asked, runs it: the load's and an ordinary frame's CPU time.
LevelCosts::Level Measure(int level, bool frames)
{
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
    auto& render = runtime.GetSystem<engine::RenderSystem>();
    render.SetBackend(std::make_shared<engine::OffscreenBackend>(1280, 720));
    render.SetDrawOnRequestOnly(true);
    // Set before the load: every level loads the same scene "1", and only this string tells them
    // apart.
    GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
    LevelCosts::Level cost{level};
    double start = LevelCosts::ThreadMs();
    runtime.GetSystem<engine::SceneManager>().LoadSceneNow("1");
    cost.loadMs = LevelCosts::ThreadMs() - start;
    if (!frames) return cost;
    for (int i = 0; i < WARM_UP_FRAMES; ++i) runtime.Frame();
    start = LevelCosts::ThreadMs();
    for (int i = 0; i < SAMPLE_FRAMES; ++i) runtime.Frame();
    // Mean over the sample: 90 ms for 60 frames gives 1.5 ms.
    cost.frameMs = (LevelCosts::ThreadMs() - start) / SAMPLE_FRAMES;
    return cost;
}
} // namespace

double LevelCosts::ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

const LevelCosts& LevelCosts::Get()
{
    static const LevelCosts costs;
    return costs;
}

LevelCosts::LevelCosts()
{
    const auto folder = std::filesystem::temp_directory_path() / ("tankraid-bench-costs-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(folder / "data");
    engine::Application::SetTemporaryCachePath(folder / "cache");
    engine::Log::SetEchoToStandardError(false);
    for (int level = 1; level <= LevelGeneratorScript::THEME_LEVELS; ++level) {
        // The result is dropped; without this pass the kept load time would include filling the
        // caches.
        Measure(level, false); // the level's own assets into the caches
        _levels.push_back(Measure(level, true));
    }
    GameManagerScript::staticSelectedCurrentScene = "0";
    engine::Log::SetEchoToStandardError(true);
    engine::Application::SetPersistentDataPath({});
    engine::Application::SetTemporaryCachePath({});
    std::filesystem::remove_all(folder);
}

const LevelCosts::Level& LevelCosts::HeaviestFrame() const
{
    // Needs at least one level, as the end iterator must not be dereferenced. On a tie the lowest
    // level number wins.
    return *std::max_element(_levels.begin(), _levels.end(), [](auto& a, auto& b) { return a.frameMs < b.frameMs; });
}

const LevelCosts::Level& LevelCosts::LightestFrame() const
{
    return *std::min_element(_levels.begin(), _levels.end(), [](auto& a, auto& b) { return a.frameMs < b.frameMs; });
}

const LevelCosts::Level& LevelCosts::SlowestLoad() const
{
    return *std::max_element(_levels.begin(), _levels.end(), [](auto& a, auto& b) { return a.loadMs < b.loadMs; });
}
