// Any bytes must either be refused with DataError or decode into a map within the size
// limits whose two passes visit exactly its pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "level/LevelColorMatcher.h"
#include "level/LevelMap.h"
#include "level/LevelMapPasses.h"
#include "platform/assets/DataError.h"

namespace {
const LevelColorMatcher& Matcher()
{
    // Built on the first input and shared by all later ones, so the fuzzer doesn't pay for the
    // table on every run.
    static const LevelColorMatcher matcher = [] {
        std::vector<ColorToPrefabScript> rows(3);
        rows[0].prefabNameToInitiate = "Camera Limit Top-Left";
        rows[0].color = engine::Color::FromBytes(4, 100, 50);
        rows[1].prefabNameToInitiate = "Camera Limit Bottom-Right";
        rows[1].color = engine::Color::FromBytes(8, 100, 50);
        rows[2].prefabNameToInitiate = "Wall Set";
        rows[2].color = engine::Color::FromBytes(32, 100, 50);
        return LevelColorMatcher(rows);
    }();
    return matcher;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        // A refusal leaves here as DataError and is caught below as a valid outcome; an exception
        // of another type escapes and counts as a crash.
        const LevelMap map = LevelMap::Decode(std::span<const uint8_t>(data, size), "fuzz.png");
        if (map.GetWidth() < 1 || map.GetHeight() < 1 || map.GetWidth() > LevelMap::MAX_SIDE ||
            map.GetHeight() > LevelMap::MAX_SIDE)
            std::abort();
        LevelMapPasses passes(&map, Matcher());
        passes.FindWorkingArea();
        long long built = 0;
        // The row index is ignored: this check is only about positions staying inside the map and
        // how many are built.
        passes.VisitWorkingArea([&](int, int x, int y) {
            if (x < 0 || y < 0 || x >= map.GetWidth() || y >= map.GetHeight()) std::abort();
            ++built;
        });
        // The 1LL makes the product 64-bit. For a 3 by 2 map allPixels must be 6; if the working
        // area holds 4 of them with 3 active, inactivePixels must be 1 and built may be 0 to 3,
        // since an active pixel need not lead to a build.
        if (passes.allPixels != 1LL * map.GetWidth() * map.GetHeight() ||
            passes.activePixels + passes.inactivePixels != passes.areaPixels || built > passes.activePixels ||
            passes.areaPixels > passes.allPixels)
            std::abort();
    } catch (const engine::DataError&) {
    }
    return 0;
}
