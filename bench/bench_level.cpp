// The level generator's cost on the largest shipped map: the two pixel passes against a
// plain loop that reads every pixel and compares it with the colour table, and building the
// whole level with small stand-in templates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>

#include "core/GameManagerScript.h"
#include "level/ColorTableFile.h"
#include "level/LevelColorMatcher.h"
#include "level/LevelGeneratorScript.h"
#include "level/LevelMap.h"
#include "level/LevelMapPasses.h"
#include "level/LevelTemplateCatalogue.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/time/VirtualClock.h"

namespace {

// Finds the shipped map with the most pixels and measures the generator on it at two depths. The
// plain loop and the generator's passes both scan that map in memory, so their times can be set
// against each other. The full build instead runs a real generator component in a new runtime,
// with a temporary content folder supplying tiny templates, so that template size hardly counts.
// The map and the colour table are loaded once and shared by the benchmarks.
const std::filesystem::path DATA = std::filesystem::path(TANKRAID_CONTENT_DIR) / "Data";

struct Largest {
    int level = 0;
    LevelMap map;
};

const Largest& LargestMap()
{
    // Loads each level's map on the first call only; later calls return the same one.
    static const Largest largest = [] {
        Largest best;
        for (int level = 1; level <= LevelGeneratorScript::THEME_LEVELS; ++level) {
            LevelMap map = LevelMap::Load(DATA / "Maps" / (std::to_string(level) + ".png"));
            // 1LL makes the product 64-bit before it can overflow an int. The strict comparison
            // keeps the lower level number when two maps are equally large.
            if (1LL * map.GetWidth() * map.GetHeight() > 1LL * best.map.GetWidth() * best.map.GetHeight())
                best = {level, std::move(map)};
        }
        return best;
    }();
    return largest;
}

const std::vector<ColorToPrefabScript>& Table()
{
    // Read from disk on the first call and kept for the rest of the run.
    static const auto table = ColorTableFile::Read(DATA / "ColorTable.json");
    return table;
}

void BM_PlainPixelLoop(benchmark::State& state)
{
    const LevelMap& map = LargestMap().map;
    const auto& table = Table();
    for (auto _ : state) {
        long long matched = 0;
        for (int x = 0; x < map.GetWidth(); ++x)
            for (int y = 0; y < map.GetHeight(); ++y) {
                const engine::Color c = map.GetPixel(x, y);
                // Only fully opaque pixels are looked up, so transparent ones cost a read and one
                // comparison.
                if (c.a != 1.0f) continue;
                // The match is exact, and the break makes the first fitting row win: a pixel is
                // counted once even if two rows share its colour, while one that fits no row costs
                // a walk through the whole table.
                for (const ColorToPrefabScript& row : table)
                    if (row.color.r == c.r && row.color.g == c.g && row.color.b == c.b && row.color.a == 1.0f) {
                        ++matched;
                        break;
                    }
            }
        // Keeps the compiler from dropping the loops, whose result is not used otherwise.
        benchmark::DoNotOptimize(matched);
    }
    state.counters["pixels"] = double(map.GetWidth()) * map.GetHeight();
}
BENCHMARK(BM_PlainPixelLoop);

void BM_GeneratorPixelPasses(benchmark::State& state)
{
    const LevelMap& map = LargestMap().map;
    for (auto _ : state) {
        // The matcher is built per level, so it is part of the cost.
        const LevelColorMatcher matcher(Table());
        LevelMapPasses passes(&map, matcher);
        // The working area has to be found before it can be visited.
        passes.FindWorkingArea();
        long long built = 0;
        // The callback does next to nothing, so the time is that of the passes and not of building
        // objects. The sum gives each call an effect that cannot be optimised away.
        passes.VisitWorkingArea([&](int row, int, int) { built += row; });
        benchmark::DoNotOptimize(built);
    }
    state.counters["pixels"] = double(map.GetWidth()) * map.GetHeight();
}
BENCHMARK(BM_GeneratorPixelPasses);

// A content folder with the shipped maps and colour table and a two-object stand-in for
// every template the generator can ask for.
class StandInContent {
public:
    // The whole Data folder is copied, then each catalogue path gets a small JSON file: "A/B"
    // becomes A/B.json under the root. The folders are made first because ofstream does not create
    // them. A path listed twice is just written again.
    StandInContent()
    {
        _root = std::filesystem::temp_directory_path() / ("tankraid-bench-level-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        std::filesystem::copy(DATA, _root / "Data", std::filesystem::copy_options::recursive);
        for (const std::string& path : LevelTemplateCatalogue::Paths(LevelGeneratorScript().themeArrayX, Table())) {
            const auto file = _root / (path + ".json");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << R"({"children": [{"name": "Sprite"}]})";
        }
    }
    ~StandInContent() { std::filesystem::remove_all(_root); }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

void BM_BuildLargestLevel(benchmark::State& state)
{
    static StandInContent content;
    engine::Resources::SetContentRoot(content.Root());
    engine::Log::SetEchoToStandardError(false);
    const int level = LargestMap().level;
    GameManagerScript::staticSelectedCurrentScene = std::to_string(level);
    // Paired by index with the fields array below, so both need the same eight entries in the same
    // order.
    const char* parents[] = {"Generated_Walls",  "Generated_Buildings",  "Generated_Elements",  "Generated_Flora",
                             "Generated_Awards", "Generated_LimitWalls", "Generated_Mandatory", "Generated_Enemies"};
    size_t objects = 0;
    for (auto _ : state) {
        // Setting up the runtime and the unbuilt scene is kept out of the measured time.
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::VirtualClock>(1.0 / 60.0));
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        auto node = std::make_unique<engine::GameObject>("Level Generator");
        auto* generator = node->AddComponent<LevelGeneratorScript>();
        engine::Ref<engine::GameObject>* fields[] = {
            &generator->Generated_Walls,  &generator->Generated_Buildings,  &generator->Generated_Elements,
            &generator->Generated_Flora,  &generator->Generated_Awards,     &generator->Generated_LimitWalls,
            &generator->Generated_Mandatory, &generator->Generated_Enemies};
        // Each field refers to an object still owned by roots; ownership passes to the runtime
        // later, and the object does not move.
        for (size_t i = 0; i < std::size(parents); ++i) {
            roots.push_back(std::make_unique<engine::GameObject>(parents[i]));
            *fields[i] = roots.back().get();
        }
        // No field is set to these three; they are present in the scene only under their names.
        for (const char* name : {"Camera Limit Top-Left", "Camera Limit Bottom-Right", "Player Container"})
            roots.push_back(std::make_unique<engine::GameObject>(name));
        // Both paths are relative to the content root and have no extension: level 12 gives
        // Data/Maps/12.
        generator->mapsArray.emplace_back().path = "Data/Maps/" + std::to_string(level);
        generator->colorTablePath = "Data/ColorTable";
        roots.push_back(std::move(node));
        state.ResumeTiming();

        // The only timed call. The parents go in empty, so the children counted below were all
        // made by it.
        runtime->AddRoots(std::move(roots));

        state.PauseTiming();
        objects = 0;
        for (const char* parent : parents) objects += runtime->Find(parent)->GetChildren().size();
        // Destroyed while the timer is paused, so tearing the level down is not charged to
        // building it.
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    state.counters["objects"] = double(objects);
    // Inverted rate, so time per object: 5,000 objects built 10 times in 0.5 s come to 10 us each.
    // The last build's count stands for all iterations.
    state.counters["perObject"] =
        benchmark::Counter(double(objects) * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
    engine::Log::SetEchoToStandardError(true);
    engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace
