/*
 * Loads a sprite's description once and produces its pixels on demand. Loading settles size, pivot
 * and density from the file, then lets a catalogue entry override them. Drawing code first turns a
 * screen density into a raster size, then asks for a surface of that size; a bitmap ignores the
 * request and gives its native raster.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <SDL_image.h>

#include "platform/assets/DataError.h"
#include "platform/assets/Resources.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SvgHeader.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::Load(std::string resourcePath, const std::filesystem::path& file,
                                           const SpriteCatalogue::Entry* entry)
{
    // Atomic, so loads on different threads still get different serials; the first is 1.
    static std::atomic<uint64_t> serials{0};
    std::shared_ptr<Sprite> s(new Sprite());
    s->_serial = ++serials;
    s->_path = std::move(resourcePath);
    s->_file = file;
    const std::string name = file.string();
    s->_isVector = file.extension() == ".svg";
    if (s->_isVector) {
        s->_svgText = Resources::ReadDataFile(file);
        s->_sourceHash = SpriteAtlas::Digest(s->_svgText);
        SvgHeader h = SvgHeader::Parse(s->_svgText, name);
        if (h.viewBox) {
            Vector2 box = h.viewBox->GetSize();
            s->_size = box;
            // SVG's y axis points down, so the origin lies max.y above the bottom edge. A viewBox
            // from (-1, -3) to (1, 1) gives the pivot (0.5, 0.25).
            s->_pivot = {-h.viewBox->min.x / box.x, h.viewBox->max.y / box.y};
            s->_pixelsPerUnit = h.width ? *h.width / box.x : DEFAULT_PIXELS_PER_UNIT;
        } else if (h.width && h.height) {
            s->_size = Vector2{*h.width, *h.height} / DEFAULT_PIXELS_PER_UNIT;
        } else {
            throw DataError(name, "", "an SVG sprite needs a viewBox or width and height in pixels");
        }
    } else {
        SurfacePtr image(IMG_Load(name.c_str()));
        if (!image) throw DataError(name, "", std::string("cannot be decoded: ") + SDL_GetError());
        if (image->w > MAX_BITMAP_SIDE || image->h > MAX_BITMAP_SIDE) throw DataError(name, "", "image too large");
        s->_native = {image->w, image->h};
        s->_size = Vector2{static_cast<float>(image->w), static_cast<float>(image->h)} / DEFAULT_PIXELS_PER_UNIT;
    }
    if (entry) {
        // A bitmap's density follows from its catalogue width: 256 pixels over 2 units is 128.
        if (!s->_isVector) s->_pixelsPerUnit = static_cast<float>(s->_native.width) / entry->size.x;
        s->_size = entry->size;
        s->_pivot = entry->pivot;
    }
    return s;
}

Rect Sprite::GetLocalRect() const
{
    Vector2 low{-_pivot.x * _size.x, -_pivot.y * _size.y};
    return {low, low + _size};
}

RasterSize Sprite::GetRasterSize(float pixelsPerUnit) const
{
    if (!_isVector) return _native;
    float density = std::max(pixelsPerUnit, 1.0f);
    // Rounds up to the next quarter octave: 100 becomes 2^(27/4), about 107.6. The small
    // subtraction keeps a density already on a step from slipping to the next one.
    float steps = std::ceil(std::log2(density) * RASTER_STEPS_PER_OCTAVE - 1e-4f);
    return GetRasterSizeAt(std::exp2(steps / RASTER_STEPS_PER_OCTAVE));
}

RasterSize Sprite::GetRasterSizeAt(float pixelsPerUnit) const
{
    if (!_isVector) return _native;
    float density = std::max(pixelsPerUnit, 1.0f);
    float longest = std::max(_size.x, _size.y);
    // Lowering the density, not one side, keeps the aspect when the longest side reaches the
    // limit.
    density = std::min(density, MAX_RASTER_SIDE / longest);
    auto side = [&](float units) { return std::clamp(static_cast<int>(std::ceil(units * density - 1e-3f)), 1, MAX_RASTER_SIDE); };
    return {side(_size.x), side(_size.y)};
}

SurfacePtr Sprite::Rasterise(RasterSize size) const
{
    if (!_isVector) return SurfacePtr(IMG_Load(_file.string().c_str()));
    // The stream reads _svgText in place and the SVG loader does not close it, hence the explicit
    // close below.
    SDL_RWops* source = SDL_RWFromConstMem(_svgText.data(), static_cast<int>(_svgText.size()));
    if (!source) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, size.width, size.height));
    SDL_RWclose(source);
    return surface;
}

} // namespace engine
