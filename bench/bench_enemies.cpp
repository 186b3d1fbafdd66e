// One frame of a fight: N enemies of the shipped templates in the shipped level scene,
// all in view, those near the vehicle seeing it, hunting and shooting, the others
// patrolling, with physics, animation and visibility.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameManagerScript.h"
#include "PairedTimer.h"
#include "enemies/EnemyBodyScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"
#include "player/PlayerControllerScript.h"

namespace {

// Builds a temporary content folder whose only map is a generated picture of N enemies round one
// vehicle, loads the playable scene from it and times whole frames of the fight. The map, content
// root, random seed and level are all set before the scene loads. An untimed warm-up gets the
// fight going first, and the content root, save path, log echo and level are put back afterwards
// for the benchmarks that follow.
constexpr int WIDTH = 80;
constexpr int HEIGHT = 80;
// One enemy per 5 x 5 units, as in a crowded level: a sight range holds a few others.
constexpr int SPACING = 5;
// Names the saved PNG and is also the level selected before loading, so the scene is built from
// the generated map.
constexpr int LEVEL = 45;

// The game's content with a map of its own for one level: everything else is linked.
class FightContent {
public:
    // Data is left out of the first pass and Maps out of the second because both must be real
    // folders here: through a link, the map written later would land in the shipped content. The
    // process id keeps parallel runs apart.
    FightContent() : _root(std::filesystem::temp_directory_path() / ("tankraid-bench-enemies-" + std::to_string(::getpid())))
    {
        const std::filesystem::path shipped = TANKRAID_CONTENT_DIR;
        std::filesystem::remove_all(_root);
        Link(shipped, _root, "Data");
        Link(shipped / "Data", _root / "Data", "Maps");
        std::filesystem::create_directories(_root / "Data/Maps");
        std::filesystem::create_directories(_root / "save");
    }
    // remove_all deletes the links themselves without following them, so the shipped files stay.
    ~FightContent() { std::filesystem::remove_all(_root); }
    const std::filesystem::path& Root() const { return _root; }

    // The vehicle in the middle, N enemies on a grid around it, nearest first.
    void WriteFight(int enemies) const
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_memset(s->pixels, 0, size_t(s->pitch) * HEIGHT);
        auto put = [&](int x, int y, uint32_t rgba) {
            // Map y counts up from the bottom while surface rows count down from the top, so y = 0
            // lands in row 79. Rows are stepped by pitch, which may exceed 80 * 4 bytes.
            auto* at = static_cast<uint8_t*>(s->pixels) + size_t(HEIGHT - 1 - y) * size_t(s->pitch) + size_t(x) * 4;
            // Stores the highest byte first: 0xff6666ff becomes ff, 66, 66, ff, the order RGBA32
            // has in memory on any endianness.
            for (int c = 0; c < 4; ++c) at[c] = uint8_t(rgba >> (8 * (3 - c)));
        };
        put(0, HEIGHT - 1, 0x00ffffff);
        put(WIDTH - 1, 0, 0x008080ff);
        const int cx = WIDTH / 2, cy = HEIGHT / 2;
        put(cx, cy, 0x0000ffff);
        int placed = 0;
        for (int ring = 1; placed < enemies && ring < WIDTH; ++ring)
            for (int gx = -ring; gx <= ring && placed < enemies; ++gx)
                for (int gy = -ring; gy <= ring && placed < enemies; ++gy) {
                    // Takes only the edge of the square, as its inside belongs to smaller rings.
                    // Ring 1 has 8 cells and ring 2 has 16, so 25 enemies fill both and put one in
                    // ring 3.
                    if (std::max(std::abs(gx), std::abs(gy)) != ring) continue;
                    const int x = cx + gx * SPACING, y = cy + gy * SPACING;
                    // Keeps the border free, so the two corner pixels survive. From the centre at
                    // 40, offsets -7 to 7 give 5 to 75, which makes 15 * 15 - 1 = 224 places; a
                    // larger count would stop there.
                    if (x < 1 || y < 1 || x >= WIDTH - 1 || y >= HEIGHT - 1) continue;
                    put(x, y, placed % 4 == 3 ? 0xff6666ff : 0xff0000ff);
                    ++placed;
                }
        IMG_SavePNG(s, (_root / "Data/Maps" / (std::to_string(LEVEL) + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }

private:
    static void Link(const std::filesystem::path& from, const std::filesystem::path& to, const char* except)
    {
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from))
            if (entry.path().filename() != except) std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }
    std::filesystem::path _root;
};

// A fight of N enemies set up and played past its start, in a runtime of its own.
class Fight {
public:
    explicit Fight(int enemies) : _enemies(enemies)
    {
        static FightContent content;
        content.WriteFight(enemies);
        engine::Resources::SetContentRoot(content.Root());
        engine::Application::SetPersistentDataPath(content.Root() / "save");
        engine::Log::SetEchoToStandardError(false);
        engine::Random::InitState(5);
        _runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        GameManagerScript::staticSelectedCurrentScene = std::to_string(LEVEL);
        _runtime->GetSystem<engine::SceneManager>().LoadSceneNow("1");
        for (int i = 0; i < 2; ++i) _runtime->Frame();
        _player = _runtime->FindObjectOfType<PlayerControllerScript>();
        for (int i = 0; i < 180; ++i) Frame();
    }
    ~Fight()
    {
        _runtime.reset();
        engine::Log::SetEchoToStandardError(true);
        engine::Application::SetPersistentDataPath({});
        engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
        GameManagerScript::staticSelectedCurrentScene = "0";
    }
    // The whole field in view, so that every enemy plays; the vehicle outlives the fight.
    void Frame()
    {
        if (auto* camera = _runtime->GetSystem<engine::RenderSystem>().GetMainCamera()) camera->orthographicSize = HEIGHT;
        if (_player) _player->playerHealth = 1e9f;
        _runtime->Frame();
    }
    // CPU milliseconds per enemy over the frames.
    double PerEnemyMs(int frames)
    {
        double ms = 0.0;
        PairedTimer::Time(ms, [&] {
            for (int i = 0; i < frames; ++i) Frame();
        });
        return ms / frames / _enemies;
    }
    engine::Runtime& GetRuntime() { return *_runtime; }

private:
    int _enemies;
    std::unique_ptr<engine::Runtime> _runtime;
    PlayerControllerScript* _player = nullptr;
};

// Reported per enemy, beside the cost per enemy of the smallest fight (N = 25) over as
// many frames from its start, measured in the same run.
void BM_EnemyFightFrame(benchmark::State& state)
{
    constexpr int BASELINE_ENEMIES = 25;
    const int enemies = int(state.range(0));
    int playing = 0, attacking = 0, patrolling = 0;
    double ms = 0.0;
    {
        Fight fight(enemies);
        for (auto _ : state) {
            double frame = 0.0;
            PairedTimer::Time(frame, [&] { fight.Frame(); });
            state.SetIterationTime(frame * 1e-3);
            ms += frame;
        }
        for (EnemyBodyScript* e : fight.GetRuntime().FindObjectsOfType<EnemyBodyScript>()) {
            playing += e->isEnemyCurrentlyPlayingTheGame ? 1 : 0;
            attacking += e->enemyMode == enemyModeEnum::Attack ? 1 : 0;
            patrolling += e->enemyMode == enemyModeEnum::Patrol ? 1 : 0;
        }
    }
    const int frames = int(std::max<int64_t>(state.iterations(), 1));
    const double baselinePerEnemy = Fight(BASELINE_ENEMIES).PerEnemyMs(frames);
    const double perEnemy = ms / frames / enemies;
    state.counters["enemies"] = enemies;
    state.counters["playing"] = playing;
    state.counters["attacking"] = attacking;
    state.counters["patrolling"] = patrolling;
    state.counters["perEnemy_us"] = perEnemy * 1e3;
    state.counters["baseline_us"] = baselinePerEnemy * 1e3;
    state.counters["ratio"] = baselinePerEnemy > 0.0 ? perEnemy / baselinePerEnemy : 0.0;
}
// The same frames of every fight: a fight costs more at its start than later on.
BENCHMARK(BM_EnemyFightFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
