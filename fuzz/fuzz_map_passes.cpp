// The map passes on raw pixels, past the PNG decoder: the first two bytes give the width
// and height (1 to 64), the rest are RGBA pixels (missing ones are transparent). Every
// pixel is visited once by the first pass; the second builds only inside the map and
// only for fully opaque pixels in the shipped colour table.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "level/ColorTableFile.h"
#include "level/LevelColorMatcher.h"
#include "level/LevelMap.h"
#include "level/LevelMapPasses.h"

namespace {
const LevelColorMatcher& Matcher()
{
    static const LevelColorMatcher matcher(ColorTableFile::Read(TANKRAID_CONTENT_DIR "/Data/ColorTable.json"));
    return matcher;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const size_t bytes = std::min((size - 2) / 4 * 4, pixels.size() * 4);
    for (size_t i = 0; i < bytes; i += 4)
        pixels[i / 4] = LevelMap::Pack(data[2 + i], data[3 + i], data[4 + i], data[5 + i]);
    const LevelMap map(width, height, std::move(pixels));

    LevelMapPasses passes(&map, Matcher());
    passes.FindWorkingArea();
    long long built = 0;
    passes.VisitWorkingArea([&](int row, int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || row < 0) std::abort();
        if (LevelMap::OpacityOf(map.GetRgba(x, y)) != 255) std::abort();
        ++built;
    });
    if (passes.allPixels != 1LL * width * height || passes.activePixels + passes.inactivePixels != passes.areaPixels ||
        built > passes.activePixels || passes.areaPixels > passes.allPixels)
        std::abort();
    return 0;
}
