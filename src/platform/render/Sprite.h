#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Rect.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/render/SurfacePtr.h"

namespace engine {

struct RasterSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const RasterSize&) const = default;
};

// An image with its extent in world units and its pivot. Vector sprites (SVG) are
// rasterised at whatever density the screen needs; bitmaps (PNG) have one raster.
//
// Extent, in order of precedence: the sprite catalogue's entry; for an SVG, its viewBox,
// read in world units with the pivot at the drawing origin (0, 0); otherwise the pixel
// size (SVG width/height attributes or PNG size) at DEFAULT_PIXELS_PER_UNIT with the
// pivot in the centre.
class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 128.0f;
    static constexpr int MAX_RASTER_SIDE = 4096;
    static constexpr int MAX_BITMAP_SIDE = 8192;
    // Raster densities are powers of 2^(1/4): a zoom re-rasterises every ~19 %.
    static constexpr int RASTER_STEPS_PER_OCTAVE = 4;

    // Reads the extent from the file; throws DataError naming the file.
    static std::shared_ptr<const Sprite> Load(std::string resourcePath, const std::filesystem::path& file,
                                              const SpriteCatalogue::Entry* entry);

    const std::string& GetPath() const { return _path; }
    bool IsVector() const { return _isVector; }
    // Extent in world units.
    Vector2 GetSize() const { return _size; }
    // Fractions of the size from the left and bottom edges.
    Vector2 GetPivot() const { return _pivot; }
    // Density of the file's own pixels.
    float GetPixelsPerUnit() const { return _pixelsPerUnit; }
    // Digest of the source file (SpriteAtlas::Digest); 0 for bitmaps.
    uint64_t GetSourceHash() const { return _sourceHash; }
    // The sprite's area in world units around its pivot, before any transform.
    Rect GetLocalRect() const;

    // The raster to use when drawn at the given density (screen pixels per world unit):
    // never coarser than asked for vectors, stepped so nearby densities share a raster.
    RasterSize GetRasterSize(float pixelsPerUnit) const;
    // The raster at exactly this density (within the side limits).
    RasterSize GetRasterSizeAt(float pixelsPerUnit) const;
    // Unique to this load of the sprite, so caches never mistake a later sprite for it.
    uint64_t GetSerial() const { return _serial; }
    // A new surface with the image; null (SDL_GetError says why) on failure.
    SurfacePtr Rasterise(RasterSize size) const;

private:
    Sprite() = default;

    std::string _path;
    std::filesystem::path _file;
    std::string _svgText;
    bool _isVector = false;
    Vector2 _size;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    RasterSize _native;
    uint64_t _sourceHash = 0;
    uint64_t _serial = 0;
};

} // namespace engine
