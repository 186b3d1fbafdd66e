/*
 * Turns a folder of SVG sprites into atlas pages and the manifest that SpriteAtlas parses. Sources
 * are gathered in path order, then packed for each density in turn, one run of same-folder sprites
 * at a time. Packing decides positions only; rendering on several threads then draws the pages,
 * saves them as bands and records the real raster sizes. The manifest needs those sizes, so it is
 * written after rendering, and leftover images are removed last. Placements refer to sources by
 * index, so the source list must not change once packing has begun.
 */
#include "platform/render/SpriteAtlasBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <SDL_image.h>

#include "platform/assets/DataError.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteCatalogue.h"

namespace engine {

namespace {
struct Source {
    std::string path;
    std::filesystem::path file;
    std::shared_ptr<const Sprite> sprite;
};

struct Placement {
    // Index into the sorted source list.
    size_t source = 0;
    // The raster asked for; the reader keeps the sprite's aspect and may round a side up by
    // a pixel, so each slot has a pixel to spare and `actual` is what came out.
    RasterSize raster;
    RasterSize actual;
    // Corner of the slot, gutter included; the image itself starts GUTTER further in on both axes.
    int x = 0;
    int y = 0;
};

// A gutter on both sides plus the spare pixel. Were the gutter 2, a raster 100 wide would take a
// slot of 105.
constexpr int SLOT_EXTRA = 2 * SpriteAtlasBuilder::GUTTER + 1;

struct Page {
    int variant = 0;
    float density = 0.0f;
    std::string file;
    int width = 0;
    int height = 0;
    std::vector<Placement> placements;
    int64_t stripPixels = SpriteAtlasBuilder::STRIP_PIXELS;

    // Divides the page into bands of about stripPixels, rounding up: at 1,000,000 a band, a 2000
    // by 1200 page gets 3. The count stays within what the manifest parser accepts, at most one
    // band per row. Rendering, manifest and cleanup each call this, so stripPixels must be final
    // before the first of them runs.
    SpriteAtlas::Page Bands() const
    {
        const int64_t pixels = static_cast<int64_t>(width) * height;
        const int strips = static_cast<int>(
            std::min<int64_t>({(pixels + stripPixels - 1) / stripPixels, SpriteAtlas::MAX_STRIPS, height}));
        return {file, width, height, std::max(strips, 1), ""};
    }
};

std::vector<Source> CollectSources(const std::filesystem::path& content)
{
    const SpriteCatalogue catalogue = SpriteCatalogue::Load(content / SpriteCatalogue::FILE_NAME);
    std::vector<Source> sources;
    for (const auto& item : std::filesystem::recursive_directory_iterator(content)) {
        if (!item.is_regular_file() || item.path().extension() != ".svg") continue;
        // The resource path is relative, uses forward slashes and has no extension: "ui/icon.svg"
        // under the content folder becomes "ui/icon".
        std::string path = item.path().lexically_relative(content).replace_extension().generic_string();
        if (Resources::IsSafeResourcePath(path)) sources.push_back({std::move(path), item.path(), nullptr});
    }
    // Directory iteration has no fixed order. Sorting makes the packing repeatable and brings
    // sprites of a folder together.
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    for (Source& s : sources) s.sprite = Sprite::Load(s.path, s.file, catalogue.Find(s.path));
    return sources;
}

// Keeps the trailing slash: "ui/icons/a" gives "ui/icons/". Without a slash, npos + 1 wraps to 0
// and the result is empty.
std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Shelves, tallest first; a page is as wide as a square holding the folder's sprites.
void PackFolder(const std::vector<Source>& sources, size_t first, size_t last, int variant, float density,
                int maxSide, std::vector<Page>& pages, size_t& tooLarge)
{
    std::vector<Placement> items;
    double area = 0.0;
    int widest = 0;
    for (size_t i = first; i < last; ++i) {
        RasterSize r = sources[i].sprite->GetRasterSizeAt(density);
        const int w = r.width + SLOT_EXTRA, h = r.height + SLOT_EXTRA;
        // The sprite is left out of this density only, and is counted again for each other density
        // where it does not fit.
        if (w > maxSide || h > maxSide) {
            ++tooLarge;
            continue;
        }
        items.push_back({i, r, {}, 0, 0});
        area += static_cast<double>(w) * h;
        widest = std::max(widest, w);
    }
    // A large sprite gets a page of its own: a level that shows one of a folder's panels or
    // platforms does not hold the others.
    std::erase_if(items, [&](const Placement& item) {
        if (static_cast<int64_t>(item.raster.width) * item.raster.height < SpriteAtlasBuilder::OWN_PAGE_PIXELS) return false;
        // The single item keeps x and y at 0, and the page is exactly its slot.
        pages.push_back({variant, density, "", item.raster.width + SLOT_EXTRA, item.raster.height + SLOT_EXTRA, {item}});
        area -= static_cast<double>(item.raster.width + SLOT_EXTRA) * (item.raster.height + SLOT_EXTRA);
        return true;
    });
    if (items.empty()) return;
    // Measured again because the widest sprite may have just left for its own page.
    widest = 0;
    for (const Placement& item : items) widest = std::max(widest, item.raster.width + SLOT_EXTRA);
    // With the tallest first, a shelf's height is set by its first sprite and little is wasted
    // above the later ones. The stable sort leaves equal sizes in path order.
    std::stable_sort(items.begin(), items.end(), [](const Placement& a, const Placement& b) {
        return a.raster.height != b.raster.height ? a.raster.height > b.raster.height : a.raster.width > b.raster.width;
    });
    // Allows a tenth more than the slots' area for gaps. Four slots of 100 by 100 give
    // sqrt(44000), rounded up to 210, so two fit on a shelf. Oversized sprites are already gone,
    // so widest cannot exceed maxSide and the clamp's bounds are in order.
    const int width = std::clamp(static_cast<int>(std::ceil(std::sqrt(area * 1.1))), widest, maxSide);
    Page* page = nullptr;
    int x = 0, y = 0, shelf = 0;
    for (Placement& item : items) {
        const int w = item.raster.width + SLOT_EXTRA;
        const int h = item.raster.height + SLOT_EXTRA;
        // The shelf is closed before the height test below, so a sprite that wraps is tested at
        // its new row.
        if (page && x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (!page || y + h > maxSide) {
            pages.push_back({variant, density, "", 0, 0, {}});
            // Adding a page may move the vector's storage, so the pointer is taken anew after each
            // addition.
            page = &pages.back();
            x = y = shelf = 0;
        }
        item.x = x;
        item.y = y;
        page->placements.push_back(item);
        // Pages grow to what they hold, so one can end up narrower than the width aimed for.
        page->width = std::max(page->width, x + w);
        page->height = std::max(page->height, y + h);
        x += w;
        shelf = std::max(shelf, h);
    }
}

// Copies the raster into the page and repeats its outer pixels into the gutter.
void Blit(const SDL_Surface& raster, SDL_Surface& page, int left, int top)
{
    // Both surfaces must be 32-bit RGBA, and the slot must lie wholly inside the page. Rows are
    // copied one at a time because the two pitches differ.
    const int g = SpriteAtlasBuilder::GUTTER;
    auto* pixels = static_cast<Uint8*>(page.pixels);
    const size_t rowBytes = static_cast<size_t>(raster.w) * 4;
    for (int row = 0; row < raster.h; ++row)
        std::memcpy(pixels + static_cast<size_t>(top + g + row) * page.pitch + static_cast<size_t>(left + g) * 4,
                    static_cast<const Uint8*>(raster.pixels) + static_cast<size_t>(row) * raster.pitch, rowBytes);
    // The sides are filled before the rows above and below, whose copies then include the side
    // gutters and so fill the corners. A filtered draw at the sprite's edge thus meets its own
    // colour and not a neighbour's.
    for (int row = top + g; row < top + g + raster.h; ++row) {
        Uint32* line = reinterpret_cast<Uint32*>(pixels + static_cast<size_t>(row) * page.pitch);
        for (int i = 0; i < g; ++i) {
            line[left + i] = line[left + g];
            line[left + g + raster.w + i] = line[left + g + raster.w - 1];
        }
    }
    const size_t spanBytes = static_cast<size_t>(raster.w + 2 * g) * 4;
    Uint8* firstRow = pixels + static_cast<size_t>(top + g) * page.pitch + static_cast<size_t>(left) * 4;
    Uint8* lastRow = pixels + static_cast<size_t>(top + g + raster.h - 1) * page.pitch + static_cast<size_t>(left) * 4;
    for (int i = 0; i < g; ++i) {
        std::memcpy(pixels + static_cast<size_t>(top + i) * page.pitch + static_cast<size_t>(left) * 4, firstRow, spanBytes);
        std::memcpy(pixels + static_cast<size_t>(top + g + raster.h + i) * page.pitch + static_cast<size_t>(left) * 4,
                    lastRow, spanBytes);
    }
}

void RenderPage(Page& page, const std::vector<Source>& sources, const std::filesystem::path& output)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, page.width, page.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("atlas page not made: ") + SDL_GetError());
    for (Placement& p : page.placements) {
        const Source& source = sources[p.source];
        SurfacePtr raster = source.sprite->Rasterise(p.raster);
        // The old surface is read by the conversion before reset releases it. A failed conversion
        // leaves null, which the next test reports.
        if (raster && raster->format->format != SDL_PIXELFORMAT_RGBA32)
            raster.reset(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!raster) throw DataError(source.file.string(), "", std::string("cannot be rasterised: ") + SDL_GetError());
        // A slot has one spare pixel per side; anything larger would spill into the next slot.
        if (raster->w > p.raster.width + 1 || raster->h > p.raster.height + 1)
            throw DataError(source.file.string(), "", "rasterised larger than asked for");
        // The manifest takes its sizes from here, so it has to be made after rendering.
        p.actual = {raster->w, raster->h};
        Blit(*raster, *surface, p.x, p.y);
    }
    const SpriteAtlas::Page bands = page.Bands();
    for (int i = 0; i < bands.strips; ++i) {
        const std::filesystem::path file = output / bands.GetStripFile(i);
        SDL_Rect rows{0, bands.GetStripTop(i), page.width, bands.GetStripHeight(i)};
        // The band borrows the page's pixels without copying them, so the page surface must
        // outlive it.
        SurfacePtr band(SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(surface->pixels) + rows.y * surface->pitch,
                                                           rows.w, rows.h, 32, surface->pitch, SDL_PIXELFORMAT_RGBA32));
        if (!band || IMG_SavePNG(band.get(), file.string().c_str()) != 0)
            throw std::runtime_error("atlas page not written to " + file.string() + ": " + SDL_GetError());
    }
}

// Renders the pages on `jobs` threads; the first failure in page order is thrown.
void RenderPages(std::vector<Page>& pages, const std::vector<Source>& sources,
                 const std::filesystem::path& output, int jobs)
{
    // The writer sets itself up on first use, which is not safe to race.
    IMG_Init(IMG_INIT_PNG);
    // One slot per page, so the threads store failures without a lock.
    std::vector<std::exception_ptr> failures(pages.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each page to one thread, and a thread that finishes early
        // simply takes the next.
        for (size_t i = next++; i < pages.size(); i = next++) {
            try {
                RenderPage(pages[i], sources, output);
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // until the threads are joined.
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works too; with one job no thread is started.
    for (int i = 1; i < std::max(jobs, 1); ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& f : failures)
        if (f) std::rethrow_exception(f);
}

std::string Manifest(const std::vector<Page>& pages, const std::vector<Source>& sources)
{
    std::ostringstream out;
    out << SpriteAtlas::HEADER << '\n';
    int variant = -1;
    size_t first = 0;
    // Writes the sprites of the pages from first up to end. Page numbers are relative to first, as
    // the parser counts them within a density.
    auto sprites = [&](size_t end) {
        for (size_t i = first; i < end; ++i)
            for (const Placement& p : pages[i].placements) {
                char hash[17];
                std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(sources[p.source].sprite->GetSourceHash()));
                out << "sprite " << hash << ' ' << i - first << ' ' << p.x + SpriteAtlasBuilder::GUTTER << ' '
                    << p.y + SpriteAtlasBuilder::GUTTER << ' ' << p.actual.width << ' ' << p.actual.height << ' '
                    << sources[p.source].path << '\n';
            }
    };
    // Runs one step past the last page to write the final density's sprites. For pages of variants
    // 0, 0, 1, step 0 writes the density and both page lines, step 1 is skipped, step 2 writes
    // variant 0's sprites and starts variant 1, and step 3 writes the rest. Pages of one variant
    // must therefore be adjacent.
    for (size_t i = 0; i <= pages.size(); ++i) {
        if (i < pages.size() && pages[i].variant == variant) continue;
        sprites(i);
        if (i == pages.size()) break;
        variant = pages[i].variant;
        first = i;
        char density[32];
        std::snprintf(density, sizeof density, "%.6g", pages[i].density);
        out << "density " << density << '\n';
        for (size_t j = i; j < pages.size() && pages[j].variant == variant; ++j)
            out << "page " << pages[j].file << ' ' << pages[j].width << ' ' << pages[j].height << ' '
                << pages[j].Bands().strips << '\n';
    }
    return out.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    // Written beside the target and then renamed over it, so a failed write leaves the previous
    // file whole. The inner block closes the stream before the rename.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // Binary mode keeps '\n' as it is, which the parser's header comparison depends on.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file);
}
} // namespace

SpriteAtlasBuilder::Summary SpriteAtlasBuilder::Build(const Options& options)
{
    std::vector<float> densities = options.densities;
    // The parser demands strictly rising densities, so they are sorted and duplicates dropped. The
    // smallest is then in front, where one test covers the rest.
    std::sort(densities.begin(), densities.end());
    densities.erase(std::unique(densities.begin(), densities.end()), densities.end());
    if (densities.empty() || densities.front() <= 0.0f) throw std::runtime_error("atlas densities must be positive");
    // The parser refuses pages beyond this upper limit.
    const int maxSide = std::clamp(options.maxPageSide, 16, SpriteAtlas::MAX_PAGE_SIDE);

    const std::vector<Source> sources = CollectSources(options.content);
    Summary summary;
    summary.sprites = sources.size();
    std::vector<Page> pages;
    for (size_t v = 0; v < densities.size(); ++v) {
        const size_t firstPage = pages.size();
        for (size_t first = 0; first < sources.size();) {
            size_t last = first + 1;
            const std::string folder = Folder(sources[first].path);
            while (last < sources.size() && Folder(sources[last].path) == folder) ++last;
            PackFolder(sources, first, last, static_cast<int>(v), densities[v], maxSide, pages, summary.tooLarge);
            first = last;
        }
        // Names and band sizes are set once the density is packed, as rendering and manifest both
        // use them. The first page of the second density is "1-0.png".
        for (size_t i = firstPage; i < pages.size(); ++i) {
            pages[i].file = std::to_string(v) + "-" + std::to_string(i - firstPage) + ".png";
            // At least 1, because it is used as a divisor.
            pages[i].stripPixels = std::max<int64_t>(options.stripPixels, 1);
        }
    }
    summary.pages = pages.size();

    std::filesystem::create_directories(options.output);
    // A failure here throws before the manifest is replaced or an old image removed.
    RenderPages(pages, sources, options.output, options.jobs);
    WriteFile(options.output / SpriteAtlas::MANIFEST_NAME, Manifest(pages, sources));
    std::set<std::string> written;
    for (const Page& p : pages)
        for (int i = 0; i < p.Bands().strips; ++i) written.insert(p.Bands().GetStripFile(i).string());
    // Removes each PNG in the output folder that this build did not write, so the folder should
    // hold no other images.
    for (const auto& item : std::filesystem::directory_iterator(options.output))
        if (item.path().extension() == ".png" && !written.count(item.path().filename().string()))
            std::filesystem::remove(item.path());
    return summary;
}

} // namespace engine
