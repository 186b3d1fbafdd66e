// One headless frame of the level whose ordinary frame costs most, in the playable scene:
// not drawn (what a headless run does with frames whose picture nobody asked for), beside
// the same frame of the lightest level; and drawn into the offscreen surface, beside the
// same frames not drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelCosts.h"
#include "PairedTimer.h"
#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {

// Argument 1 draws the measured frames, argument 0 leaves them undrawn. Both run the same level,
// but their baselines differ in kind: the drawn case times one beside each iteration, the undrawn
// case takes a figure measured beforehand.
void BM_HeadlessFrameOfHeaviestLevel(benchmark::State& state)
{
    const bool drawn = state.range(0) != 0;
    // Must come before the folders and the log are set below: a first call measures all levels and
    // ends by clearing both paths and turning the echo back on.
    const LevelCosts& costs = LevelCosts::Get();
    const int level = costs.HeaviestFrame().number;
    const auto folder = std::filesystem::temp_directory_path() / ("tankraid-bench-frame-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(folder / "data");
    engine::Application::SetTemporaryCachePath(folder / "cache");
    engine::Log::SetEchoToStandardError(false);
    PairedTimer timer(state);
    {
        // Lives in an inner block so that the runtime is destroyed before the paths are reset and
        // the folder is removed.
        engine::Runtime runtime(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        auto& render = runtime.GetSystem<engine::RenderSystem>();
        render.SetBackend(std::make_shared<engine::OffscreenBackend>(1280, 720));
        render.SetDrawOnRequestOnly(true);
        GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
        runtime.GetSystem<engine::SceneManager>().LoadSceneNow("1");
        // Past the start-up frames, so that every frame measured is an ordinary one.
        for (int i = 0; i < 30; ++i) runtime.Frame();
        // Stored as a single run, so Report uses it undivided.
        if (!drawn) timer.SetBaseline(costs.LightestFrame().frameMs);
        for (auto _ : state) {
            if (drawn) {
                timer.Work([&] {
                    render.RequestDraw();
                    runtime.Frame();
                });
                // Steps the same runtime one frame further without a draw request, so drawn and
                // undrawn frames alternate at nearly the same moment of play. Its time goes to the
                // baseline alone, not to the benchmark's manual time.
                timer.Baseline([&] { runtime.Frame(); });
            } else {
                timer.Work([&] { runtime.Frame(); });
            }
        }
    }
    GameManagerScript::staticSelectedCurrentScene = "0";
    engine::Log::SetEchoToStandardError(true);
    engine::Application::SetPersistentDataPath({});
    engine::Application::SetTemporaryCachePath({});
    std::filesystem::remove_all(folder);
    // Needs the finished loop, as it divides by the iteration count: 1200 ms of work over 400
    // iterations is 3 ms, and against a baseline of 1.5 ms the ratio is 2.
    timer.Report();
    state.counters["level"] = level;
    if (!drawn) state.counters["baseline_level"] = costs.LightestFrame().number;
    state.SetLabel(drawn ? "drawn; baseline: not drawn" : "not drawn; baseline: the lightest level");
}
BENCHMARK(BM_HeadlessFrameOfHeaviestLevel)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every level's measured costs, heaviest frame first: which levels the others pick.
void BM_LevelCosts(benchmark::State& state)
{
    // If no other benchmark has asked for the costs yet, the measuring happens here, outside the
    // timed loop, whose own time says nothing about the levels.
    const LevelCosts& costs = LevelCosts::Get();
    for (auto _ : state) benchmark::DoNotOptimize(costs.All().size());
    state.counters["heaviest_frame_level"] = costs.HeaviestFrame().number;
    state.counters["heaviest_frame_ms"] = costs.HeaviestFrame().frameMs;
    state.counters["slowest_load_level"] = costs.SlowestLoad().number;
    state.counters["slowest_load_ms"] = costs.SlowestLoad().loadMs;
    state.counters["baseline_ms"] = costs.LightestFrame().frameMs;
    state.counters["ratio"] = costs.HeaviestFrame().frameMs / costs.LightestFrame().frameMs;
    // Lists up to five levels, highest key first, sorting a copy because the shared list is const
    // and stays in level order. Figures are cut to five characters, not rounded: 12.345678 becomes
    // "12.34".
    auto top = [&](auto key, const char* unit) {
        std::vector<LevelCosts::Level> levels = costs.All();
        std::sort(levels.begin(), levels.end(), [&](auto& a, auto& b) { return key(a) > key(b); });
        std::string text;
        for (size_t i = 0; i < levels.size() && i < 5; ++i)
            text += (i ? ", " : "") + std::to_string(levels[i].number) + ": " + std::to_string(key(levels[i])).substr(0, 5) + unit;
        return text;
    };
    state.SetLabel("frames " + top([](auto& l) { return l.frameMs; }, " ms") + "; loads " +
                   top([](auto& l) { return l.loadMs; }, " ms"));
}
BENCHMARK(BM_LevelCosts)->Iterations(1);

} // namespace
