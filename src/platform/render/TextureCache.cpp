#include "platform/render/TextureCache.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <SDL_image.h>

#include "platform/app/Log.h"
#include "platform/render/ReadableTexture.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SpriteLibrary.h"

namespace engine {

namespace {
// Decodes the page into `into`, of the page's size; a page in bands is decoded on several
// threads, since one large page (a level's ground) was most of the time to the first frame.
bool LoadPage(const SpriteAtlas::Page& page, SDL_Surface& into)
{
    std::vector<std::string> errors(static_cast<size_t>(page.strips));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < page.strips; i = next++) {
            const std::string file = page.GetStripFile(i).string();
            const int rows = page.GetStripHeight(i);
            SurfacePtr band(IMG_Load(file.c_str()));
            if (!band) errors[i] = SDL_GetError();
            else if (band->w != page.width || band->h != rows)
                errors[i] = file + " is " + std::to_string(band->w) + "x" + std::to_string(band->h) + ", not " +
                            std::to_string(page.width) + "x" + std::to_string(rows);
            else if (SDL_ConvertPixels(page.width, rows, band->format->format, band->pixels, band->pitch,
                                       into.format->format,
                                       static_cast<Uint8*>(into.pixels) + page.GetStripTop(i) * into.pitch, into.pitch) != 0)
                errors[i] = SDL_GetError();
        }
    };
    // The reader sets itself up on first use, which is not safe to race.
    IMG_Init(IMG_INIT_PNG);
    const int helpers = std::min(page.strips, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (const std::string& e : errors)
        if (!e.empty()) {
            SDL_SetError("%s", e.c_str());
            return false;
        }
    return true;
}
} // namespace

TextureCache::~TextureCache() { Clear(); }

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer), _software(RenderContext::RendersInSoftware(renderer)) {}

template <class Make, class Failure>
const TextureCache::Entry& TextureCache::Use(Entry& e, Make&& make, Failure&& failure)
{
    e.lastUsed = _frame;
    if (e.tried) return e;
    e.tried = true;
    e.texture = make();
    if (!e.texture) {
        Log::Error(failure() + SDL_GetError());
        return e;
    }
    SDL_QueryTexture(e.texture, nullptr, nullptr, &e.width, &e.height);
    return e;
}

void TextureCache::AdoptAtlas(const std::shared_ptr<const SpriteAtlas>& atlas)
{
    Clear();
    _atlas = atlas;
    if (!_atlas) return;
    for (const SpriteAtlas::Variant& v : _atlas->GetVariants()) _pages.emplace_back(v.pages.size());
}

TextureRegion TextureCache::Get(const Sprite& sprite, float pixelsPerUnit)
{
    if (const std::shared_ptr<const SpriteAtlas>& atlas = SpriteLibrary::GetAtlas(); atlas != _atlas) AdoptAtlas(atlas);
    if (const SpriteAtlas::Placement* p = _atlas ? _atlas->Find(sprite.GetPath(), sprite.GetSourceHash(), pixelsPerUnit) : nullptr)
        if (SDL_Texture* page = GetPage(*p).texture) return {page, p->rect};
    return GetExact(sprite, sprite.GetRasterSize(pixelsPerUnit));
}

TextureRegion TextureCache::GetExact(const Sprite& sprite, RasterSize size)
{
    const Entry& raster = GetRaster(sprite, size);
    if (!raster.texture) return {};
    return {raster.texture, {0, 0, raster.width, raster.height}};
}

const TextureCache::Entry& TextureCache::GetPage(const SpriteAtlas::Placement& placement)
{
    const SpriteAtlas::Page& page = _atlas->GetPage(placement.variant, placement.page);
    // On failure its sprites are drawn from their sources.
    return Use(
        _pages[placement.variant][placement.page],
        [&] {
            return ReadableTexture::Make(_renderer, _software, page.width, page.height,
                                         [&](SDL_Surface& into) { return LoadPage(page, into); });
        },
        [&] { return "Sprite atlas page " + page.file.string() + " not loaded: "; });
}

const TextureCache::Entry& TextureCache::GetRaster(const Sprite& sprite, RasterSize size)
{
    return Use(
        _rasters[{sprite.GetSerial(), size}],
        [&]() -> SDL_Texture* {
            SurfacePtr raster = sprite.Rasterise(size);
            return raster ? ReadableTexture::FromSurface(_renderer, _software, *raster) : nullptr;
        },
        [&] { return "Sprite '" + sprite.GetPath() + "' cannot be drawn: "; });
}

void TextureCache::Drop(Entry& e)
{
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = {};
}

void TextureCache::EndFrame()
{
    ++_frame;
    if (_frame % 60 != 0) return;
    // Failures stay, so a broken sprite is reported once.
    auto unused = [&](const Entry& e) { return e.texture && _frame - e.lastUsed >= EVICT_AFTER_FRAMES; };
    for (std::vector<Entry>& variant : _pages)
        for (Entry& e : variant)
            if (unused(e)) Drop(e);
    for (auto it = _rasters.begin(); it != _rasters.end();) {
        if (!unused(it->second)) {
            ++it;
            continue;
        }
        Drop(it->second);
        it = _rasters.erase(it);
    }
}

void TextureCache::Clear()
{
    for (std::vector<Entry>& variant : _pages)
        for (Entry& e : variant) Drop(e);
    _pages.clear();
    for (auto& [key, e] : _rasters) Drop(e);
    _rasters.clear();
    _atlas.reset();
}

size_t TextureCache::GetCount() const
{
    size_t count = _rasters.size();
    for (const std::vector<Entry>& variant : _pages)
        for (const Entry& e : variant) count += e.texture ? 1 : 0;
    return count;
}

} // namespace engine
