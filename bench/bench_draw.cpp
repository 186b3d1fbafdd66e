// Drawing one frame of the busiest level (most sprites on screen at the start) with the
// software renderer at 1280x720, against the floor every drawn frame pays: clearing and
// presenting the empty surface.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {

// Found with the "Drawing" line that ends `--headless --level N --frames 120 --screenshot`
// over all levels (bench/README.md).
constexpr int BUSIEST_LEVEL = 18;

// A runtime drawing into a 1280x720 offscreen surface, with its own data folders.
class DrawBench {
public:
    DrawBench() : _folder(std::filesystem::temp_directory_path() / ("tankraid-bench-draw-" + std::to_string(::getpid())))
    {
        engine::Application::SetPersistentDataPath(_folder / "data");
        engine::Application::SetTemporaryCachePath(_folder / "cache");
        engine::Log::SetEchoToStandardError(false);
        engine::Random::InitState(7); // the same frame every run
        _runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        render().SetBackend(std::make_shared<engine::OffscreenBackend>(1280, 720));
        render().SetDrawOnRequestOnly(true);
    }
    ~DrawBench()
    {
        _runtime.reset();
        GameManagerScript::staticSelectedCurrentScene = "0";
        engine::Log::SetEchoToStandardError(true);
        engine::Application::SetPersistentDataPath({});
        engine::Application::SetTemporaryCachePath({});
        std::filesystem::remove_all(_folder);
    }
    engine::RenderSystem& render() { return _runtime->GetSystem<engine::RenderSystem>(); }
    engine::Runtime& runtime() { return *_runtime; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::Runtime> _runtime;
};

void BM_SoftwareDrawOfBusiestLevel(benchmark::State& state)
{
    DrawBench bench;
    GameManagerScript::staticSelectedCurrentScene = std::to_string(BUSIEST_LEVEL);
    bench.runtime().GetSystem<engine::SceneManager>().LoadSceneNow("1");
    // Past the camera's opening zoom and the mission banner: an ordinary frame of play.
    for (int i = 0; i < 360; ++i) bench.runtime().Frame();
    bench.render().DrawNow(); // textures of what is on screen
    for (auto _ : state) bench.render().DrawNow();
    const engine::DrawStats& stats = bench.render().GetLastDrawStats();
    state.counters["level"] = BUSIEST_LEVEL;
    state.counters["sprites"] = stats.sprites;
    state.counters["draws"] = stats.drawCalls;
    state.counters["switches"] = stats.textureSwitches;
}
BENCHMARK(BM_SoftwareDrawOfBusiestLevel)->Unit(benchmark::kMillisecond);

void BM_SoftwareDrawOfStartMenu(benchmark::State& state)
{
    DrawBench bench;
    bench.runtime().GetSystem<engine::SceneManager>().LoadSceneNow("0");
    for (int i = 0; i < 120; ++i) bench.runtime().Frame();
    bench.render().DrawNow();
    for (auto _ : state) bench.render().DrawNow();
    const engine::DrawStats& stats = bench.render().GetLastDrawStats();
    state.counters["sprites"] = stats.sprites;
    state.counters["draws"] = stats.drawCalls;
}
BENCHMARK(BM_SoftwareDrawOfStartMenu)->Unit(benchmark::kMillisecond);

void BM_SoftwareDrawOfEmptyScreen(benchmark::State& state)
{
    DrawBench bench;
    for (auto _ : state) bench.render().DrawNow();
}
BENCHMARK(BM_SoftwareDrawOfEmptyScreen)->Unit(benchmark::kMillisecond);

} // namespace
