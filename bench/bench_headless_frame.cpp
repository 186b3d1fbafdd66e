// One headless frame of the largest shipped level in the playable scene, drawn into the
// offscreen surface and not drawn: what a headless run saves by drawing only the frames
// whose picture is asked for.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/GameManagerScript.h"
#include "level/LevelGeneratorScript.h"
#include "level/LevelMap.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {

int LargestLevel()
{
    const auto maps = std::filesystem::path(TANKRAID_CONTENT_DIR) / "Data" / "Maps";
    int best = 1;
    long long bestPixels = 0;
    for (int level = 1; level <= LevelGeneratorScript::THEME_LEVELS; ++level) {
        const LevelMap map = LevelMap::Load(maps / (std::to_string(level) + ".png"));
        const long long pixels = 1LL * map.GetWidth() * map.GetHeight();
        if (pixels > bestPixels) best = level, bestPixels = pixels;
    }
    return best;
}

void BM_HeadlessFrameOfLargestLevel(benchmark::State& state)
{
    const bool drawn = state.range(0) != 0;
    const auto folder = std::filesystem::temp_directory_path() / ("tankraid-bench-frame-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(folder / "data");
    engine::Application::SetTemporaryCachePath(folder / "cache");
    engine::Log::SetEchoToStandardError(false);
    const int level = LargestLevel();
    {
        engine::Runtime runtime(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        auto& render = runtime.GetSystem<engine::RenderSystem>();
        render.SetBackend(std::make_shared<engine::OffscreenBackend>(1280, 720));
        render.SetDrawOnRequestOnly(true);
        GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
        runtime.GetSystem<engine::SceneManager>().LoadSceneNow("1");
        // Past the start-up frames, so that every frame measured is an ordinary one.
        for (int i = 0; i < 30; ++i) runtime.Frame();
        for (auto _ : state) {
            if (drawn) render.RequestDraw();
            runtime.Frame();
        }
    }
    GameManagerScript::staticSelectedCurrentScene = "0";
    engine::Log::SetEchoToStandardError(true);
    engine::Application::SetPersistentDataPath({});
    engine::Application::SetTemporaryCachePath({});
    std::filesystem::remove_all(folder);
    state.counters["level"] = level;
    state.SetLabel(drawn ? "drawn" : "not drawn");
}
BENCHMARK(BM_HeadlessFrameOfLargestLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
