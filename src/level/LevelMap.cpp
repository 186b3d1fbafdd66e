/*
 * Turns PNG bytes into a bottom-up array of packed pixels and answers colour queries on it. Load
 * reads a bounded file and hands the bytes to Decode, which checks size and header, lets SDL_image
 * unpack, converts to one fixed byte order and flips the rows. The result goes through the public
 * constructor, so decoded and hand-made maps meet the same size checks.
 */
#include "level/LevelMap.h"

#include <memory>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/app/BoundedFile.h"
#include "platform/assets/DataError.h"

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian32(const uint8_t* p)
{
    // PNG stores numbers with the highest byte first: 00 00 01 2C gives 1 * 256 + 44 = 300. Each
    // byte is widened before the shift so that the top one cannot overflow an int.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Takes long long because a PNG header can hold a 32-bit side above the int range; narrowed to
// int, it could turn negative and be reported as an empty map.
void CheckSides(long long width, long long height, const std::string& label)
{
    if (width < 1 || height < 1) throw engine::DataError(label, "", "the map has no pixels");
    if (width > LevelMap::MAX_SIDE || height > LevelMap::MAX_SIDE)
        throw engine::DataError(label, "", "the map is " + std::to_string(width) + " x " + std::to_string(height) +
                                               " pixels, more than " + std::to_string(LevelMap::MAX_SIDE) +
                                               " on a side");
}

// The sides from the header, read before decoding so that no oversized picture is ever
// unpacked.
void CheckPngHeader(std::span<const uint8_t> bytes, const std::string& label)
{
    // The 24 bytes are the 8-byte signature, the chunk length and type at 8 and 12, and the width
    // and height at 16 and 20. The size test comes first, so the reads after it stay inside the
    // span. An IHDR chunk always holds 13 bytes.
    if (bytes.size() < 24 || !std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), bytes.begin()) ||
        BigEndian32(&bytes[8]) != 13 || std::string_view(reinterpret_cast<const char*>(&bytes[12]), 4) != "IHDR")
        throw engine::DataError(label, "", "not a PNG image");
    CheckSides(BigEndian32(&bytes[16]), BigEndian32(&bytes[20]), label);
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

LevelMap::LevelMap(int width, int height, std::vector<uint32_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels))
{
    // Sides are checked before the product below, since a negative side cast to size_t would
    // become huge.
    CheckSides(width, height, "level map");
    if (_pixels.size() != size_t(width) * size_t(height))
        throw engine::DataError("level map", "", "pixel count does not match the sides");
}

LevelMap LevelMap::Decode(std::span<const uint8_t> bytes, const std::string& label)
{
    if (bytes.size() > MAX_FILE_BYTES) throw engine::DataError(label, "", "file too large");
    CheckPngHeader(bytes, label);
    // SDL reads straight from the caller's bytes without copying them, so they must live until the
    // close below. The size limit above keeps the cast to int in range.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) throw engine::DataError(label, "", SDL_GetError());
    SurfacePtr decoded(IMG_LoadPNG_RW(source));
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding
    // succeeded.
    SDL_RWclose(source);
    if (!decoded) throw engine::DataError(label, "", std::string("not a readable PNG image: ") + IMG_GetError());
    // RGBA32 means the bytes lie in memory as red, green, blue, opacity on either endianness,
    // which the loop below relies on. Palette and greyscale pictures are brought to this form too.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw engine::DataError(label, "", std::string("cannot convert to RGBA: ") + SDL_GetError());
    CheckSides(rgba->w, rgba->h, label);

    std::vector<uint32_t> pixels(size_t(rgba->w) * size_t(rgba->h));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* base = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // The picture's top row is the map's highest y.
        const uint8_t* p = base + size_t(row) * size_t(rgba->pitch);
        uint32_t* out = &pixels[size_t(rgba->h - 1 - row) * size_t(rgba->w)];
        for (int x = 0; x < rgba->w; ++x, p += 4) out[x] = Pack(p[0], p[1], p[2], p[3]);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return LevelMap(rgba->w, rgba->h, std::move(pixels));
}

LevelMap LevelMap::Load(const std::filesystem::path& file)
{
    engine::BoundedFile::Result read = engine::BoundedFile::Read(file, MAX_FILE_BYTES);
    if (!read.bytes) throw std::runtime_error(read.error);
    const auto* data = reinterpret_cast<const uint8_t*>(read.bytes->data());
    return Decode(std::span<const uint8_t>(data, read.bytes->size()), file.string());
}

engine::Color LevelMap::GetPixel(int x, int y) const
{
    // GetRgba does no bounds check, so it may only be reached after this test.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return engine::Color::Clear();
    uint32_t v = GetRgba(x, y);
    return engine::Color::FromBytes(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24));
}
