// Loading the playable scene with a level, as the loader's last step does: from cold
// caches (the first level of a run: templates parsed, sprites and animations loaded) and
// from warm ones (what remains in the frame that swaps the scenes once the loader has
// prepared the level over the frames before). The level is the slowest to load by
// measurement (argument 0) or level 1; the baseline is level 1 loaded the same way.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "LevelCosts.h"
#include "PairedTimer.h"
#include "core/GameManagerScript.h"
#include "platform/anim/AnimationControllerLoader.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {

void ForgetLoadedAssets()
{
    engine::Resources::ClearCache();
    engine::SpriteLibrary::ClearCache();
    engine::AnimationControllerLoader::ClearCache();
}

void BM_LoadLevelScene(benchmark::State& state)
{
    const int level = state.range(0) == 0 ? LevelCosts::Get().SlowestLoad().number : int(state.range(0));
    const bool cold = state.range(1) != 0;
    const auto folder = std::filesystem::temp_directory_path() / ("tankraid-bench-load-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(folder / "data");
    engine::Application::SetTemporaryCachePath(folder / "cache");
    engine::Log::SetEchoToStandardError(false);
    auto backend = std::make_shared<engine::OffscreenBackend>(1280, 720);
    auto load = [&](int number) {
        if (cold) ForgetLoadedAssets();
        auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        auto& render = runtime->GetSystem<engine::RenderSystem>();
        render.SetBackend(backend);
        render.SetDrawOnRequestOnly(true);
        GameManagerScript::staticSelectedCurrentScene = std::to_string(number);
        double ms = 0.0;
        PairedTimer::Time(ms, [&] { runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1"); });
        runtime.reset();
        return ms;
    };
    PairedTimer timer(state);
    for (auto _ : state) {
        timer.Add(load(level));
        timer.AddBaseline(load(1));
    }
    GameManagerScript::staticSelectedCurrentScene = "0";
    engine::Log::SetEchoToStandardError(true);
    engine::Application::SetPersistentDataPath({});
    engine::Application::SetTemporaryCachePath({});
    std::filesystem::remove_all(folder);
    timer.Report();
    state.counters["level"] = level;
    state.SetLabel(cold ? "cold caches" : "warm caches");
}
BENCHMARK(BM_LoadLevelScene)
    ->ArgsProduct({{0, 100}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
