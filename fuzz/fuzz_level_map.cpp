// Any bytes must either be refused with DataError or decode into a map within the size
// limits whose two passes visit exactly its pixels. Under libFuzzer the mutations are
// made PNG-aware: after each one the chunks' checksums are repaired, so that mutated
// headers and image data reach the decoder instead of stopping at the checksum test.
#include <array>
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
#ifdef TANKRAID_LIBFUZZER
// CRC-32 as PNG uses it (ISO 3309), over a chunk's type and data.
uint32_t Crc32(const uint8_t* bytes, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Walks the chunks after the 8-byte signature and rewrites each checksum that lies
// within the bytes; a length running past the end stops the walk.
void RepairChunkChecksums(uint8_t* data, size_t size)
{
    size_t at = 8;
    while (at + 12 <= size) {
        const uint32_t length = BigEndian(data + at);
        if (length > size - at - 12) return;
        const uint32_t crc = Crc32(data + at + 4, 4 + size_t{length});
        uint8_t* stored = data + at + 8 + length;
        for (int i = 0; i < 4; ++i) stored[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + size_t{length};
    }
}
#endif
} // namespace

#ifdef TANKRAID_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    RepairChunkChecksums(data, size);
    return size;
}
#endif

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
