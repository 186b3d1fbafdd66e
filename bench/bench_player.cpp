// The vehicle's cost per frame: a frame of the same small level without the vehicle, with
// the vehicle driving and turning, and with it firing so that bullets are in flight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "input/JoistickScript.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"
#include "player/PlayerControllerScript.h"

namespace {

// The values double as the benchmark's arguments: BM_PlayerFrame casts 0, 1 or 2 straight to this
// type, so the order here must match the label given to ArgName.
enum class Load { Empty, Driving, Firing };

// A level with a ring of walls; the vehicle circles inside, turning all the time.
class PlayerBenchScene {
public:
    explicit PlayerBenchScene(Load load)
        : _runtime(std::make_unique<engine::VirtualClock>(1.0 / 60.0)),
          _folder(std::filesystem::temp_directory_path() / "tankraid-bench-player")
    {
        engine::Log::SetEchoToStandardError(false);
        std::filesystem::create_directories(_folder);
        engine::Application::SetPersistentDataPath(_folder);
        auto* settings = _runtime.CreateGameObject("Build Settings")->AddComponent<ApplicationBuildSettingsScript>();
        settings->levelsAmountInGame = 100;
        // This is a static, so it is set before the manager is created and outlives the scene; the
        // destructor puts "0" back.
        GameManagerScript::staticSelectedCurrentScene = "5";
        _runtime.CreateGameObject("Game Manager")->AddComponent<GameManagerScript>();
        // The step of 2 gives i = -1 and i = 1 only, so walls stand at x = -40 and 40 and at y =
        // -40 and 40. Each is 82 long, reaching 41 from its middle, past the outer face of its
        // neighbour at 40.52, so the corners are closed.
        for (int i = -1; i <= 1; i += 2) {
            AddWall({40.0f * i, 0}, {1.04f, 82});
            AddWall({0, 40.0f * i}, {82, 1.04f});
        }
        _joystick = _runtime.CreateGameObject("Joystick")->AddComponent<JoistickScript>();
        // The component is switched off because Frame() writes directionVector itself.
        _joystick->SetEnabled(false);
        if (load != Load::Empty) {
            std::vector<std::unique_ptr<engine::GameObject>> roots;
            roots.push_back(engine::Runtime::CloneTree(*engine::Resources::LoadTemplate("Prefabs/_Characters/Player/Player Body")));
            // AddRoots takes over the cloned tree, so _player is only a borrowed pointer into the
            // runtime. With Load::Empty it stays null and Frame() skips the vehicle.
            _player = _runtime.AddRoots(std::move(roots)).front()->GetComponent<PlayerControllerScript>();
            _joystick->isTouched = true;
            _joystick->giveCommandToPlayer = true;
        }
        _firing = load == Load::Firing;
        // Warm-up: 600 frames at 1/60 s are ten seconds of game time, run before anything is
        // measured, so the timed frames don't include the start.
        for (int i = 0; i < 600; ++i) Frame();
    }
    ~PlayerBenchScene()
    {
        engine::Application::SetPersistentDataPath({});
        GameManagerScript::staticSelectedCurrentScene = "0";
        engine::Log::SetEchoToStandardError(true);
    }

    void Frame()
    {
        ++_frame;
        // The angle comes from the frame count, not from elapsed time, so each load gets the same
        // sequence: 1.5 on frame 1, 900 at the end of the warm-up.
        _joystick->directionVector = engine::Vector2::FromAngle(static_cast<float>(_frame) * 1.5f);
        if (_player) {
            // Refilled on each frame, since the library chooses how many iterations run and the
            // vehicle must not run out part way.
            _player->playerEnergy = 50.0f;
            _player->bulletsAmountWeapon_D = _player->bulletsAmount = 99;
            // Switching only when another weapon is selected keeps the cost of the switch out of
            // the ordinary firing frame.
            if (_firing && _player->currentWeaponType != weaponTypeEnum::Weapon_D) _player->SetWeaponType(weaponTypeEnum::Weapon_D, false);
            if (_firing) _player->FireIfRequested();
        }
        _runtime.Frame();
    }
    int BulletsInFlight() const
    {
        int n = 0;
        for (const char* name : {"Player Magazine A", "Player Magazine B", "Player Magazine C", "Player Magazine D"})
            if (engine::GameObject* magazine = _runtime.Find(name))
                for (const auto& bullet : magazine->GetChildren()) n += bullet->GetActiveSelf() ? 1 : 0;
        return n;
    }

private:
    void AddWall(engine::Vector2 position, engine::Vector2 size)
    {
        auto* wall = _runtime.CreateGameObject("Container Wall");
        wall->GetTransform().SetPosition(position);
        wall->AddComponent<engine::BoxCollider2D>()->size = size;
    }

    engine::Runtime _runtime;
    std::filesystem::path _folder;
    JoistickScript* _joystick = nullptr;
    PlayerControllerScript* _player = nullptr;
    bool _firing = false;
    int _frame = 0;
};

void BM_PlayerFrame(benchmark::State& state)
{
    // Built outside the timed loop, so loading the prefab and the warm-up are not part of the
    // result.
    PlayerBenchScene scene(static_cast<Load>(state.range(0)));
    for (auto _ : state) scene.Frame();
    state.SetItemsProcessed(state.iterations());
    // Read once after the loop, so it is the count at the last frame, not an average.
    state.counters["bulletsInFlight"] = scene.BulletsInFlight();
}
BENCHMARK(BM_PlayerFrame)->ArgName("empty0_driving1_firing2")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
