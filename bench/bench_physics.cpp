#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <box2d/b2_world.h>

#include "PairedTimer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

using namespace engine;

namespace {

constexpr int BODIES = 300;
constexpr float ARENA = 40.0f;

// A little work per frame, as a typical behaviour does.
class Spinner final : public Component {
public:
    void Update() override { GetTransform().Rotate(Time::DeltaTime() * 10.0f); }
};

// A closed arena of four walls with 300 bouncing bodies (circles and boxes) that keep
// colliding with each other and the walls; one frame runs one physics step.
struct Arena {
    Arena()
    {
        auto clock = std::make_unique<VirtualClock>(Time::FIXED_DELTA_TIME);
        runtime = std::make_unique<Runtime>(std::move(clock));
        physics = &runtime->GetSystem<PhysicsSystem>();
        const float half = ARENA / 2.0f;
        for (Vector2 p : {Vector2{-half, 0}, Vector2{half, 0}, Vector2{0, -half}, Vector2{0, half}}) {
            GameObject* wall = runtime->CreateGameObject("Wall");
            wall->GetTransform().SetPosition(p);
            wall->AddComponent<BoxCollider2D>()->size = p.x != 0.0f ? Vector2{1.0f, ARENA} : Vector2{ARENA, 1.0f};
        }
        unsigned seed = 12345;
        auto random = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
        };
        for (int i = 0; i < BODIES; ++i) {
            GameObject* o = runtime->CreateGameObject("Body");
            o->GetTransform().SetPosition({-half + 2.0f + (i % 17) * 2.1f, -half + 2.0f + (i / 17) * 2.0f});
            Collider2D* shape = nullptr;
            if (i % 2) shape = o->AddComponent<CircleCollider2D>();
            else shape = o->AddComponent<BoxCollider2D>();
            shape->friction = 0.0f;
            shape->bounciness = 1.0f;
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->angularDrag = 0.0f;
            rb->velocity = {random() * 10.0f - 5.0f, random() * 10.0f - 5.0f};
        }
        for (int i = 0; i < 100; ++i) runtime->Frame(); // let the crowd mix
    }
    std::unique_ptr<Runtime> runtime;
    PhysicsSystem* physics;
};

// Steps the arena's world through the layer, then Box2D alone (no transforms, settings or
// callbacks) as the baseline, in turn, so that the load of a shared machine and the state of
// the caches hit both alike.
void StepThroughLayerBesideBox2D(benchmark::State& state, Arena& arena)
{
    b2World& world = arena.physics->GetWorld();
    PairedTimer timer(state);
    for (auto _ : state) {
        timer.Work([&] { arena.physics->FixedStep(); });
        timer.Baseline([&] {
            world.Step(Time::FIXED_DELTA_TIME, PhysicsSystem::VELOCITY_ITERATIONS, PhysicsSystem::POSITION_ITERATIONS);
        });
    }
    timer.Report();
}

// 300 moving bodies through the layer, against Box2D alone.
void BM_PhysicsStepThroughLayer(benchmark::State& state)
{
    Arena arena;
    StepThroughLayerBesideBox2D(state, arena);
    state.counters["touching"] = static_cast<double>(arena.physics->GetContactCount());
}
BENCHMARK(BM_PhysicsStepThroughLayer)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Baseline: the same world stepped by Box2D alone and the same turns made on the
// transforms directly.
void BM_FrameWith1000UpdatesAnd300Bodies(benchmark::State& state)
{
    Arena arena;
    std::vector<Transform*> busy;
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = arena.runtime->CreateGameObject("Busy");
        o->AddComponent<Spinner>();
        busy.push_back(&o->GetTransform());
    }
    arena.runtime->Frame();
    b2World& world = arena.physics->GetWorld();
    PairedTimer timer(state);
    for (auto _ : state) {
        timer.Work([&] { arena.runtime->Frame(); });
        timer.Baseline([&] {
            world.Step(Time::FIXED_DELTA_TIME, PhysicsSystem::VELOCITY_ITERATIONS, PhysicsSystem::POSITION_ITERATIONS);
            for (Transform* t : busy) t->Rotate(Time::FIXED_DELTA_TIME * 10.0f);
        });
    }
    timer.Report();
}
BENCHMARK(BM_FrameWith1000UpdatesAnd300Bodies)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The arena beside a level's worth of scenery: 2,000 static colliders that never move.
void BM_PhysicsStepWith2000StaticColliders(benchmark::State& state)
{
    Arena arena;
    for (int i = 0; i < 2000; ++i) {
        GameObject* w = arena.runtime->CreateGameObject("Scenery");
        w->GetTransform().SetPosition({100.0f + (i % 50), static_cast<float>(i / 50)});
        w->AddComponent<BoxCollider2D>();
    }
    arena.runtime->Frame();
    StepThroughLayerBesideBox2D(state, arena);
}
BENCHMARK(BM_PhysicsStepWith2000StaticColliders)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A scene of N static colliders (a level's scenery, under one parent) destroyed with its
// scene, as a level change does: the whole teardown, destruction callbacks included.
void BM_SceneTeardownOfStaticColliders(benchmark::State& state)
{
    const int colliders = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Runtime runtime(std::make_unique<VirtualClock>(1.0 / 60.0));
        // Under one parent, as the level generator files them.
        GameObject* parent = runtime.CreateGameObject("Level Walls");
        for (int i = 0; i < colliders; ++i) {
            GameObject* w = runtime.CreateGameObject("Scenery");
            w->GetTransform().SetParent(&parent->GetTransform());
            w->GetTransform().SetPosition({static_cast<float>(i % 200), static_cast<float>(i / 200)});
            w->AddComponent<BoxCollider2D>();
        }
        runtime.Frame();
        state.ResumeTiming();
        runtime.DestroySceneObjects();
        runtime.Frame();
    }
}
BENCHMARK(BM_SceneTeardownOfStaticColliders)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace
