// Copying a template through the runtime, and building the same objects through the
// runtime by hand, each beside the raw allocation of the same trees (made, linked and
// freed without a runtime) as the baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PairedTimer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {

// Times two ways of making the same 2,000 five-object trees in a fresh runtime: cloning a detached
// template, and creating each object and component by hand. Both count one item per tree, so their
// item rates compare directly. Each part holds plain values and a reference, and the root's
// reference points inside its own tree.
class BenchPart : public engine::Component {
public:
    float speed = 1.0f;
    int rounds = 3;
    engine::Ref<engine::GameObject> target;
    void Reflect(engine::FieldVisitor& v) override
    {
        v.Field("speed", speed);
        v.Field("rounds", rounds);
        v.Field("target", target);
    }
};
ENGINE_REGISTER_COMPONENT(BenchPart);

constexpr int COPIES = 2000;
// Counts the root, so the child loops start at 1 and make four.
constexpr int OBJECTS_PER_TEMPLATE = 5;

// A root with four children, one component each; the root's component points at a child.
std::unique_ptr<engine::GameObject> MakeTemplate()
{
    auto root = std::make_unique<engine::GameObject>("Template");
    BenchPart* rootPart = root->AddComponent<BenchPart>();
    for (int i = 1; i < OBJECTS_PER_TEMPLATE; ++i) {
        auto child = std::make_unique<engine::GameObject>("Part " + std::to_string(i));
        child->AddComponent<BenchPart>();
        // The address is taken before the move below empties the pointer; the child itself stays
        // where it is.
        if (i == 1) rootPart->target = child.get();
        root->AddDetachedChild(std::move(child));
    }
    return root;
}

// The baseline: the same trees, allocated and linked with no runtime around them, and freed.
void AllocateRaw()
{
    std::vector<std::unique_ptr<engine::GameObject>> trees;
    trees.reserve(COPIES);
    for (int i = 0; i < COPIES; ++i) {
        trees.push_back(MakeTemplate());
        benchmark::DoNotOptimize(trees.back().get());
    }
}

// Argument 0: work and baseline in turn. The allocator's state does not hit both alike
// then: each side starts on the blocks the other left free (the runtime's teardown, for
// one, leaves them merged, which the baseline's allocations find ready). Argument 1: each
// timed run follows an untimed run of its own side, so that each starts on the heap it
// leaves itself, as when run alone (and as a level's copies follow the last level's).
void BM_InstantiateTemplate(benchmark::State& state)
{
    const bool ownHeap = state.range(0) == 1;
    auto templ = MakeTemplate();
    auto instantiate = [&] {
        engine::Runtime runtime(std::make_unique<engine::VirtualClock>());
        for (int i = 0; i < COPIES; ++i) benchmark::DoNotOptimize(runtime.Instantiate(*templ));
    };
    PairedTimer timer(state);
    for (auto _ : state) {
        if (ownHeap) instantiate();
        timer.Work(instantiate);
        if (ownHeap) AllocateRaw();
        timer.Baseline(AllocateRaw);
    }
    timer.Report();
    state.SetItemsProcessed(state.iterations() * COPIES);
}
BENCHMARK(BM_InstantiateTemplate)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BuildDirectly()
{
    engine::Runtime runtime(std::make_unique<engine::VirtualClock>());
    for (int i = 0; i < COPIES; ++i) {
        engine::GameObject* root = runtime.CreateGameObject("Template(Clone)");
        BenchPart* rootPart = root->AddComponent<BenchPart>();
        for (int c = 1; c < OBJECTS_PER_TEMPLATE; ++c) {
            engine::GameObject* child = runtime.CreateGameObject("Part " + std::to_string(c), &root->GetTransform());
            child->AddComponent<BenchPart>();
            if (c == 1) rootPart->target = child;
        }
    }
}

void BM_BuildObjectsDirectly(benchmark::State& state)
{
    PairedTimer timer(state);
    for (auto _ : state) {
        timer.Work(BuildDirectly);
        timer.Baseline(AllocateRaw);
    }
    timer.Report();
    state.SetItemsProcessed(state.iterations() * COPIES);
}
BENCHMARK(BM_BuildObjectsDirectly)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
