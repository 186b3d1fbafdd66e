// Drawing one frame of the busiest level (most sprites on screen at the start) and of the
// start menu with the software renderer at 1280x720, 1920x1080 and 2340x1080, against the
// floor every drawn frame pays at that size: clearing and presenting the empty surface,
// measured beside it ("baseline" in ms, "ratio" to it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/GameManagerScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/Services.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {

// Found with the "Drawing" line that ends `--headless --level N --frames 120 --screenshot`
// over all levels (bench/README.md).
constexpr int BUSIEST_LEVEL = 18;

// Data folders of one benchmark, with a reminder service of their own, so that it saves
// its reminders before the folders go (the shared one would save at exit, into nothing).
class BenchFolders {
public:
    BenchFolders() : _folder(std::filesystem::temp_directory_path() / ("tankraid-bench-draw-" + std::to_string(::getpid())))
    {
        engine::Application::SetPersistentDataPath(_folder / "data");
        engine::Application::SetTemporaryCachePath(_folder / "cache");
        _reminders.emplace();
    }
    ~BenchFolders()
    {
        _reminders.reset();
        engine::Application::SetPersistentDataPath({});
        engine::Application::SetTemporaryCachePath({});
        std::filesystem::remove_all(_folder);
    }
    BenchFolders(const BenchFolders&) = delete;
    BenchFolders& operator=(const BenchFolders&) = delete;

private:
    std::filesystem::path _folder;
    std::optional<engine::ScopedService<engine::NotificationService, engine::DesktopNotificationService>> _reminders;
};

// A runtime drawing into an offscreen surface, in the folders of the benchmark.
class DrawBench {
public:
    DrawBench(int width, int height)
    {
        engine::Log::SetEchoToStandardError(false);
        engine::Random::InitState(7); // the same frame every run
        _runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        render().SetBackend(std::make_shared<engine::OffscreenBackend>(width, height));
        render().SetDrawOnRequestOnly(true);
    }
    ~DrawBench()
    {
        _runtime.reset();
        GameManagerScript::staticSelectedCurrentScene = "0";
        engine::Log::SetEchoToStandardError(true);
    }
    engine::RenderSystem& render() { return _runtime->GetSystem<engine::RenderSystem>(); }
    engine::Runtime& runtime() { return *_runtime; }

    // Draws until a draw makes nothing new: the rasters under way finished and taken,
    // turned and mirrored copies made, so that what is timed is drawing alone.
    void Settle()
    {
        engine::RenderBackend& backend = *render().GetBackend();
        for (int draw = 0; draw < 10; ++draw) {
            backend.GetTextures().FinishRasters();
            const size_t textures = backend.GetTextures().GetCount(), copies = backend.GetMirrors().GetCount();
            render().DrawNow();
            if (backend.GetTextures().GetCount() == textures && backend.GetMirrors().GetCount() == copies) return;
        }
    }

private:
    std::unique_ptr<engine::Runtime> _runtime;
};

double ThreadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// CPU milliseconds of one DrawNow, over enough draws to take a fifth of a second.
double MillisecondsPerDraw(DrawBench& bench)
{
    int draws = 0;
    const double start = ThreadMilliseconds();
    do {
        bench.render().DrawNow();
        ++draws;
    } while (ThreadMilliseconds() - start < 200.0);
    return (ThreadMilliseconds() - start) / draws;
}

// Draws the frame for the benchmark, then the empty screen of the same size beside it:
// "baseline" is that screen's CPU milliseconds a draw, "ratio" the frame's to it.
void DrawAgainstEmptyScreen(benchmark::State& state, DrawBench& bench)
{
    const double start = ThreadMilliseconds();
    for (auto _ : state) bench.render().DrawNow();
    const double perDraw = (ThreadMilliseconds() - start) / static_cast<double>(state.iterations());
    DrawBench empty(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    empty.Settle();
    const double baseline = MillisecondsPerDraw(empty);
    state.counters["baseline"] = baseline;
    state.counters["ratio"] = perDraw / baseline;
}

void BM_SoftwareDrawOfBusiestLevel(benchmark::State& state)
{
    BenchFolders folders;
    DrawBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameManagerScript::staticSelectedCurrentScene = std::to_string(BUSIEST_LEVEL);
    bench.runtime().GetSystem<engine::SceneManager>().LoadSceneNow("1");
    // Past the camera's opening zoom and the mission banner: an ordinary frame of play.
    for (int i = 0; i < 360; ++i) bench.runtime().Frame();
    bench.Settle();
    DrawAgainstEmptyScreen(state, bench);
    const engine::DrawStats& stats = bench.render().GetLastDrawStats();
    state.counters["level"] = BUSIEST_LEVEL;
    state.counters["sprites"] = stats.sprites;
    state.counters["draws"] = stats.drawCalls;
    state.counters["switches"] = stats.textureSwitches;
}

void BM_SoftwareDrawOfStartMenu(benchmark::State& state)
{
    BenchFolders folders;
    DrawBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench.runtime().GetSystem<engine::SceneManager>().LoadSceneNow("0");
    for (int i = 0; i < 120; ++i) bench.runtime().Frame();
    bench.Settle();
    DrawAgainstEmptyScreen(state, bench);
    const engine::DrawStats& stats = bench.render().GetLastDrawStats();
    state.counters["sprites"] = stats.sprites;
    state.counters["draws"] = stats.drawCalls;
}

void BM_SoftwareDrawOfEmptyScreen(benchmark::State& state)
{
    BenchFolders folders;
    DrawBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) bench.render().DrawNow();
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1280, 720})->Args({1920, 1080})->Args({2340, 1080})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SoftwareDrawOfBusiestLevel)->Apply(Sizes);
BENCHMARK(BM_SoftwareDrawOfStartMenu)->Apply(Sizes);
BENCHMARK(BM_SoftwareDrawOfEmptyScreen)->Apply(Sizes);

} // namespace
