// Loading the playable scene with a level, as the loader's last step does: from cold
// caches (the first level of a run: templates parsed, sprites and animations loaded) and
// from warm ones (what remains in the frame that swaps the scenes once the loader has
// prepared the level over the frames before).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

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
    const int level = int(state.range(0));
    const bool cold = state.range(1) != 0;
    const auto folder = std::filesystem::temp_directory_path() / ("tankraid-bench-load-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(folder / "data");
    engine::Application::SetTemporaryCachePath(folder / "cache");
    engine::Log::SetEchoToStandardError(false);
    GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
    auto backend = std::make_shared<engine::OffscreenBackend>(1280, 720);
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) ForgetLoadedAssets();
        auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        auto& render = runtime->GetSystem<engine::RenderSystem>();
        render.SetBackend(backend);
        render.SetDrawOnRequestOnly(true);
        state.ResumeTiming();
        runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1");
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    GameManagerScript::staticSelectedCurrentScene = "0";
    engine::Log::SetEchoToStandardError(true);
    engine::Application::SetPersistentDataPath({});
    engine::Application::SetTemporaryCachePath({});
    std::filesystem::remove_all(folder);
    state.SetLabel(cold ? "cold caches" : "warm caches");
}
BENCHMARK(BM_LoadLevelScene)
    ->ArgsProduct({{1, 95, 100}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
