// Copying a template through the runtime against building the same objects by hand.
#include <benchmark/benchmark.h>

#include <memory>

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

void BM_InstantiateTemplate(benchmark::State& state)
{
    auto templ = MakeTemplate();
    for (auto _ : state) {
        // Building the runtime and destroying it with its 10,000 objects are inside the timed
        // loop, here and in the direct build, so both results include them.
        engine::Runtime runtime(std::make_unique<engine::VirtualClock>());
        for (int i = 0; i < COPIES; ++i) benchmark::DoNotOptimize(runtime.Instantiate(*templ));
    }
    // Items are whole trees: 10 iterations count as 20,000, not as the 100,000 objects in them.
    state.SetItemsProcessed(state.iterations() * COPIES);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMillisecond);

void BM_BuildObjectsDirectly(benchmark::State& state)
{
    for (auto _ : state) {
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
    state.SetItemsProcessed(state.iterations() * COPIES);
}
BENCHMARK(BM_BuildObjectsDirectly)->Unit(benchmark::kMillisecond);

} // namespace
