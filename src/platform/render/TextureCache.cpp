/*
 * Hands out textures for sprites, from atlas pages or from rasters of single sprites, and lets
 * them go when they fall out of use. Get picks the source, Use fills an entry on its first
 * request, and each request stamps the entry with the current frame. EndFrame takes in rasters
 * finished by the worker, trims rasters to the pixel budget, then advances the frame counter and
 * sweeps out old entries. That order matters, because the trimming tells what was just drawn by
 * comparing stamps with the counter before it moves.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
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
    // One slot per band, so threads report without a lock. SDL keeps its error text per thread, so
    // each thread must copy its own before it ends.
    std::vector<std::string> errors(static_cast<size_t>(page.strips));
    std::atomic<int> next{0};
    auto work = [&] {
        // The shared counter gives each band to exactly one thread, and a thread that finishes
        // early takes the next.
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
    // The calling thread works too, hence one less: 4 bands on 8 cores start 3 helpers, and a
    // single band starts none. hardware_concurrency may return 0, which counts as 1.
    const int helpers = std::min(page.strips, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))) - 1;
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (const std::string& e : errors)
        if (!e.empty()) {
            // Set again on the calling thread, where Use reads it for the log.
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
    // Stamped before the early return, so drawing an entry that is already made still counts as
    // use.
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
    // Gives _pages the shape of the atlas, so that a placement's variant and page index it
    // directly.
    for (const SpriteAtlas::Variant& v : _atlas->GetVariants()) _pages.emplace_back(v.pages.size());
}

TextureRegion TextureCache::Get(const Sprite& sprite, float pixelsPerUnit)
{
    // Compared on each call, so a changed atlas is taken up at the next draw. Adopting it destroys
    // the textures behind regions handed out earlier.
    if (const std::shared_ptr<const SpriteAtlas>& atlas = SpriteLibrary::GetAtlas(); atlas != _atlas) AdoptAtlas(atlas);
    const std::string& path = sprite.GetPath();
    const SpriteAtlas::Placement* p = _atlas ? _atlas->Find(path, sprite.GetSourceHash(), pixelsPerUnit) : nullptr;
    if (p)
        if (SDL_Texture* page = GetPage(*p).texture) return {page, p->rect};
    // Looked up only when no variant is dense enough. If a fitting page exists but failed to load,
    // this stays null and the sprite is rasterised whatever its size.
    const SpriteAtlas::Placement* densest = _atlas && !p ? _atlas->FindDensest(path, sprite.GetSourceHash()) : nullptr;
    const RasterSize size = sprite.GetRasterSize(pixelsPerUnit);
    // With a page to fall back on, a 2048x1024 raster is just within the limit, while 2048x1025
    // uses the scaled page. A raster still on the worker comes back empty, and the page below
    // stands in for it.
    if (!densest || IsWorthRasterising(size))
        if (TextureRegion raster = GetExact(sprite, size)) return raster;
    if (densest)
        if (SDL_Texture* page = GetPage(*densest).texture) return {page, densest->rect};
    return {};
}

TextureRegion TextureCache::GetExact(const Sprite& sprite, RasterSize size)
{
    const Entry& raster = GetRaster(sprite, size);
    if (!raster.texture) return {};
    return {raster.texture, {0, 0, raster.width, raster.height}};
}

void TextureCache::SetRastersOffFrame(bool offFrame)
{
    if (offFrame && !_worker) _worker = std::make_unique<RasterWorker>();
    if (!offFrame && _worker) {
        _worker.reset();
        // No worker is left to finish these; erased, they are made directly at their next draw.
        // They hold no texture yet, so there is nothing to destroy.
        std::erase_if(_rasters, [](const auto& entry) { return entry.second.pending; });
    }
}

void TextureCache::FinishRasters()
{
    if (!_worker) return;
    _worker->WaitIdle();
    TakeFinishedRasters();
}

void TextureCache::TakeFinishedRasters()
{
    if (!_worker) return;
    for (RasterWorker::Done& done : _worker->TakeFinished()) {
        // Each raster goes once uploaded, not held beside its texture until all are taken.
        const SurfacePtr raster = std::move(done.raster);
        auto it = _rasters.find({done.serial, done.size});
        // The entry may have been cleared while the worker was busy; such a result is thrown away.
        if (it == _rasters.end() || !it->second.pending) continue;
        Entry& e = it->second;
        e.pending = false;
        e.tried = true;
        if (raster) e.texture = ReadableTexture::FromSurface(_renderer, _software, *raster);
        if (!e.texture) {
            Log::Error("Sprite '" + done.path + "' cannot be drawn: " + (raster ? SDL_GetError() : done.error));
            continue;
        }
        SDL_QueryTexture(e.texture, nullptr, nullptr, &e.width, &e.height);
    }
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
    Entry& e = _rasters[{sprite.GetSerial(), size}];
    // A pending entry is not requested twice. When the worker does not take the request, the
    // raster is made here and now.
    if (_worker && !e.tried && (e.pending || _worker->Request(sprite, size))) {
        e.lastUsed = _frame;
        e.pending = true;
        return e;
    }
    return Use(
        e,
        [&]() -> SDL_Texture* {
            SurfacePtr raster = sprite.Rasterise(size);
            return raster ? ReadableTexture::FromSurface(_renderer, _software, *raster) : nullptr;
        },
        [&] { return "Sprite '" + sprite.GetPath() + "' cannot be drawn: "; });
}

void TextureCache::Drop(Entry& e)
{
    if (e.texture) SDL_DestroyTexture(e.texture);
    // Resetting tried as well lets a dropped page load again when next drawn.
    e = {};
}

void TextureCache::DropWhatTheNextFrameLeaves()
{
    // The frame under way may still be the last scene's; the one after it is whole.
    _dropAfter = _frame + 1;
}

void TextureCache::EndFrame()
{
    TakeFinishedRasters();
    KeepRastersWithinBudget();
    // Asked for during frame 10, _dropAfter is 11: the end of frame 10 drops nothing extra, and
    // the end of frame 11 drops whatever was last used before 11.
    const bool dropUndrawn = _dropAfter != 0 && _frame >= _dropAfter;
    if (dropUndrawn) _dropAfter = 0;
    const uint64_t drawn = _frame;
    ++_frame;
    // The sweep runs every 60 frames, so an unused texture goes 300 to 359 frames after its last
    // use.
    if (_frame % 60 != 0 && !dropUndrawn) return;
    // Failures stay, so a broken sprite is reported once.
    auto unused = [&](const Entry& e) {
        return e.texture && (_frame - e.lastUsed >= EVICT_AFTER_FRAMES || (dropUndrawn && e.lastUsed < drawn));
    };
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

void TextureCache::KeepRastersWithinBudget()
{
    int64_t pixels = 0;
    std::vector<std::unordered_map<RasterKey, Entry, RasterKeyHash>::iterator> idle;
    for (auto it = _rasters.begin(); it != _rasters.end(); ++it) {
        if (!it->second.texture) continue;
        pixels += static_cast<int64_t>(it->second.width) * it->second.height;
        // Only entries not drawn in this frame are candidates, so the total may stay over the
        // budget when the frame itself needs more.
        if (it->second.lastUsed < _frame) idle.push_back(it);
    }
    if (pixels <= MAX_RASTER_PIXELS) return;
    // The longest unused go first; what this frame drew stays.
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    // Five 1024x1024 rasters are one over the budget, so only the oldest idle one goes. Erasing
    // from an unordered_map leaves the other collected iterators valid.
    for (auto it : idle) {
        if (pixels <= MAX_RASTER_PIXELS) break;
        pixels -= static_cast<int64_t>(it->second.width) * it->second.height;
        Drop(it->second);
        _rasters.erase(it);
    }
}

void TextureCache::Clear()
{
    if (_worker) _worker->Cancel();
    for (std::vector<Entry>& variant : _pages)
        for (Entry& e : variant) Drop(e);
    _pages.clear();
    for (auto& [key, e] : _rasters) Drop(e);
    _rasters.clear();
    // Forgetting the atlas makes the next Get adopt it again and rebuild _pages, which GetPage
    // would otherwise index while empty.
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
