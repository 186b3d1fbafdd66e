/*
 * Builds sprite atlases from a few small SVG files and checks the chain from the builder, through
 * the manifest and page pictures, to lookup and the textures handed to a renderer. The fixture
 * owns one temporary folder for sources and one for the built atlas; the drawing tests then set
 * the static content root, sprite cache and atlas folder, which outlive a single test. Sharing is
 * judged by texture pointers: an equal pointer means the same page, a different one a separate
 * raster. The manifest tests parse text given in place and need no files. Where a renderer is
 * used, the texture cache lives in an inner block, so it is gone before the renderer is destroyed.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>

#include "RenderFixture.h"
#include "TempFolder.h"
#include "platform/assets/DataError.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteAtlasBuilder.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"

using engine::SpriteAtlas;
using engine::SpriteAtlasBuilder;

namespace {

// Two sprites of one folder (a red square and a blue bar), one of another folder, at
// 16 pixels per unit in their own files.
void WriteContent(const TempFolder& content)
{
    std::filesystem::create_directories(content.Path() / "Sprites/Units");
    content.Write("Sprites/Units/Red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="-0.5 -0.5 1 1">
<rect x="-0.5" y="-0.5" width="1" height="1" fill="#ff0000"/></svg>)");
    // The bar is 3 units wide, and its first unit is green laid over the blue. Its left and right
    // edges therefore differ, so an edge pixel repeated from the wrong side shows up in the
    // comparison.
    content.Write("Sprites/Units/Bar.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="16" viewBox="0 -1 3 1">
<rect x="0" y="-1" width="3" height="1" fill="#0000ff"/><rect x="0" y="-1" width="1" height="1" fill="#00ff00"/></svg>)");
    // The drawing spans 2 units and the circle's radius is 0.8, so the corners stay clear while
    // the middle is half transparent. This brings partial alpha into the pixel comparisons, which
    // the two solid sprites do not.
    content.Write("Sprites/Ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="-1 -1 2 2">
<circle cx="0" cy="0" r="0.8" fill="#ffffff" opacity="0.5"/></svg>)");
}

// The values are given by position, so they must stay in the order of the fields in Options. With
// the densities 8 and 32, a sprite one unit wide takes 8 pixels on one page and 32 on the other.
SpriteAtlasBuilder::Options Options(const TempFolder& content, const std::filesystem::path& out)
{
    return {content.Path(), out, {8.0f, 32.0f}, 2, 4096, SpriteAtlasBuilder::STRIP_PIXELS};
}

// Reads one pixel as a raw 32-bit word, so the surface must have four bytes per pixel and x and y
// must lie inside it. The pitch counts bytes, which is why the row is found through a Uint8
// pointer before the cast, and only x counts whole pixels.
Uint32 Pixel(const SDL_Surface& s, int x, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
}

class SpriteAtlasTest : public RenderFixture {
protected:
    void SetUp() override { WriteContent(content); }
    // The atlas folder is static state, so without this a later test would look up its sprites in
    // a folder that belonged to this one.
    void TearDown() override { engine::SpriteLibrary::SetAtlasFolder(_previousAtlas); }
    // The content's sprites drawn from the atlas built from them, by a software renderer on
    // 64x64 pixels (destroyed by the caller).
    SDL_Renderer* RendererOverBuiltAtlas()
    {
        // The order matters: the atlas has to exist before its folder is set, and the cache is
        // cleared after the content root changes so that no sprite loaded from an earlier root is
        // returned.
        SpriteAtlasBuilder::Build(Options(content, out.Path()));
        engine::Resources::SetContentRoot(content.Path());
        engine::SpriteLibrary::ClearCache();
        engine::SpriteLibrary::SetAtlasFolder(out.Path());
        // The software renderer draws straight into this surface. It is a member, so the pixels
        // outlive this function and are still there when the caller destroys the renderer.
        _target.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        return SDL_CreateSoftwareRenderer(_target.get());
    }

    TempFolder content;
    TempFolder out;

private:
    // Read while the fixture is constructed, which happens before SetUp and the test body, so it
    // holds the folder as it was before this test changed it.
    std::filesystem::path _previousAtlas = engine::SpriteLibrary::GetAtlasFolder();
    engine::SurfacePtr _target;
};

// Checks every pixel of each placement against a raster made directly from the sprite, then
// samples the repeated border around it. Each of the 3 sprites is looked up at both densities,
// which makes 6 placements.
TEST_F(SpriteAtlasTest, PagesHoldEverySpriteAsItsOwnRasterWithRepeatedEdges)
{
    SpriteAtlasBuilder::Summary summary = SpriteAtlasBuilder::Build(Options(content, out.Path()));
    EXPECT_EQ(summary.sprites, 3u);
    EXPECT_EQ(summary.tooLarge, 0u);
    auto atlas = SpriteAtlas::Load(out.Path());
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->GetVariants().size(), 2u);
    // One page per folder and density.
    EXPECT_EQ(atlas->GetVariants()[0].pages.size(), 2u);
    engine::Resources::SetContentRoot(content.Path());
    for (const char* path : {"Sprites/Units/Red", "Sprites/Units/Bar", "Sprites/Ring"}) {
        auto sprite = engine::SpriteLibrary::Load(path);
        ASSERT_NE(sprite, nullptr);
        for (float density : {8.0f, 32.0f}) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(density));
            // The lookup takes the source's hash as well as its path, so the sprite is loaded from
            // the very files the atlas was built from.
            const SpriteAtlas::Placement* p = atlas->Find(path, sprite->GetSourceHash(), density);
            ASSERT_NE(p, nullptr);
            EXPECT_FLOAT_EQ(atlas->GetVariants()[p->variant].density, density);
            engine::SurfacePtr page(IMG_Load(atlas->GetPage(p->variant, p->page).file.string().c_str()));
            ASSERT_NE(page, nullptr);
            // The decoded picture may have another pixel layout, and Pixel compares raw words, so
            // it is converted first. The conversion is finished before reset frees the old surface
            // it reads from.
            page.reset(SDL_ConvertSurfaceFormat(page.get(), SDL_PIXELFORMAT_RGBA32, 0));
            engine::SurfacePtr own = sprite->Rasterise(sprite->GetRasterSizeAt(density));
            // The extra parentheses keep the commas inside the braces from being taken as
            // separators of macro arguments.
            ASSERT_EQ((std::pair{p->rect.w, p->rect.h}), (std::pair{own->w, own->h}));
            for (int y = 0; y < own->h; ++y)
                for (int x = 0; x < own->w; ++x)
                    ASSERT_EQ(Pixel(*page, p->rect.x + x, p->rect.y + y), Pixel(*own, x, y)) << x << "," << y;
            // Both right and bottom name the last pixel inside the rectangle, hence the - 1: a
            // sprite at x 10 with width 8 ends at 17, and its border starts at 18. The two corners
            // are tested at the full gutter distance, the right edge at one pixel.
            const int g = SpriteAtlasBuilder::GUTTER, right = p->rect.x + p->rect.w - 1, bottom = p->rect.y + p->rect.h - 1;
            EXPECT_EQ(Pixel(*page, p->rect.x - g, p->rect.y - g), Pixel(*own, 0, 0));
            EXPECT_EQ(Pixel(*page, right + g, bottom + g), Pixel(*own, own->w - 1, own->h - 1));
            EXPECT_EQ(Pixel(*page, right + 1, p->rect.y), Pixel(*own, own->w - 1, 0));
        }
    }
}

// Builds the same sources into two folders, one of them twice and the other with a different
// number of jobs, and compares the files byte by byte. Neither the job count nor an earlier build
// in the folder may change the output.
TEST_F(SpriteAtlasTest, SameSourcesGiveTheSameBytesAndStalePagesGo)
{
    TempFolder again;
    SpriteAtlasBuilder::Build(Options(content, out.Path()));
    // Put in after the first build, so that only the later build into the same folder can remove
    // it.
    const auto stale = out.Write("9-9.png", "old page");
    SpriteAtlasBuilder::Options other = Options(content, again.Path());
    other.jobs = 1;
    SpriteAtlasBuilder::Build(other);
    SpriteAtlasBuilder::Build(Options(content, out.Path()));
    EXPECT_FALSE(std::filesystem::exists(stale));
    size_t files = 0;
    for (const auto& item : std::filesystem::directory_iterator(again.Path())) {
        SCOPED_TRACE(item.path().filename().string());
        EXPECT_EQ(TempFolder::Read(item.path()), TempFolder::Read(out.Path() / item.path().filename()));
        ++files;
    }
    // Two folders of sprites at two densities give 4 pages, and the manifest is the fifth file.
    // The count also keeps the loop from passing on an empty folder.
    EXPECT_EQ(files, 5u);
}

// Both bad files are present for the first build, which must name the plain text one. That file is
// then removed so that the second build gets as far as the SVG whose width is no number.
TEST_F(SpriteAtlasTest, BadSourceIsReportedByName)
{
    const auto broken = content.Write("Sprites/Units/Broken.svg", "<svg width='ten' height='10'><rect/></svg>");
    const auto notSvg = content.Write("Sprites/Text.svg", "plain text");
    try {
        SpriteAtlasBuilder::Build(Options(content, out.Path()));
        FAIL() << "built from a file that is no SVG";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(notSvg.string()), std::string::npos) << e.what();
    }
    std::filesystem::remove(notSvg);
    try {
        SpriteAtlasBuilder::Build(Options(content, out.Path()));
        FAIL() << "built from an SVG of no size";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(broken.string()), std::string::npos) << e.what();
    }
    // Neither failed build may leave a manifest behind, since that would make the folder look like
    // a finished atlas.
    EXPECT_FALSE(std::filesystem::exists(out.Path() / SpriteAtlas::MANIFEST_NAME));
}

TEST_F(SpriteAtlasTest, PageInBandsDrawsLikeOnePicture)
{
    TempFolder banded;
    SpriteAtlasBuilder::Build(Options(content, out.Path()));
    SpriteAtlasBuilder::Options bands = Options(content, banded.Path());
    // Small enough to split the page: the bar alone covers 96 x 32 = 3072 pixels at density 32.
    bands.stripPixels = 600;
    SpriteAtlasBuilder::Build(bands);
    engine::Resources::SetContentRoot(content.Path());
    engine::SpriteLibrary::ClearCache();
    // Draws the bar from the atlas in the given folder and returns the target's bytes. Variant 1
    // is the one of density 32, and the strip count is checked first, so that the comparison
    // really sets a banded page against an undivided one.
    auto picture = [&](const std::filesystem::path& folder, bool inBands) {
        engine::SpriteLibrary::SetAtlasFolder(folder);
        EXPECT_EQ(engine::SpriteLibrary::GetAtlas()->GetVariants()[1].pages[1].strips > 1, inBands) << folder;
        engine::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 96, 32, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
        std::string pixels;
        {
            engine::TextureCache textures(renderer);
            const engine::TextureRegion r = textures.Get(*engine::SpriteLibrary::Load("Sprites/Units/Bar"), 32.0f);
            EXPECT_TRUE(r);
            // The bar is 3 x 1 units, so at 32 pixels per unit it fills 96 x 32 exactly and is
            // copied without scaling.
            SDL_Rect all{0, 0, 96, 32};
            SDL_RenderCopy(renderer, r.texture, &r.source, &all);
            // SDL queues draw calls, so the surface may not hold the picture until the queue is
            // flushed. This has to come before the pixels are read.
            SDL_RenderFlush(renderer);
            pixels.assign(static_cast<const char*>(target->pixels), static_cast<size_t>(target->pitch) * target->h);
        }
        SDL_DestroyRenderer(renderer);
        return pixels;
    };
    const std::string whole = picture(out.Path(), false), inBands = picture(banded.Path(), true);
    EXPECT_EQ(inBands, whole);
    // Two blank pictures would be equal as well, so this makes sure that something was drawn.
    EXPECT_NE(whole.find('\xff'), std::string::npos);
}

// In a sprite line the hash is hexadecimal, followed by the page index, x, y, width and height;
// the path comes last and may contain a space. The set name at the end of a page line may be left
// out, as it is for b.png.
TEST(SpriteAtlasManifest, PicksTheLeastDenseVariantThatIsDenseEnoughForThisSource)
{
    auto atlas = SpriteAtlas::Parse("sprite-atlas 1\ndensity 10\npage a.png 8 8 1 A\nsprite ff 0 1 1 4 4 S/x y\n"
                                    "density 20\npage b.png 16 16 1\nsprite ff 0 0 0 8 8 S/x y\n",
                                    "/atlas", "atlas.txt");
    struct Case {
        float density;
        uint64_t hash;
        int variant;
    };
    // A little shortfall is accepted: 10.1 still takes the variant of 10 and 20.3 the one of 20
    // (1.5 % over), while 11 moves on to the next and 21 (5 % over) finds none. The last case asks
    // for a low density but with another hash, so it gets nothing.
    for (Case c : {Case{1, 0xff, 0}, {10, 0xff, 0}, {10.1f, 0xff, 0}, {11, 0xff, 1}, {20.3f, 0xff, 1}, {21, 0xff, -1},
                   {5, 0xfe, -1}}) {
        const SpriteAtlas::Placement* p = atlas->Find("S/x y", c.hash, c.density);
        EXPECT_EQ(p ? p->variant : -1, c.variant) << c.density;
    }
    EXPECT_EQ(atlas->GetPage(0, 0).file, std::filesystem::path("/atlas/a.png"));
    EXPECT_EQ(atlas->GetPage(0, 0).set, "A");
    EXPECT_EQ(atlas->Find("S/other", 0xff, 5), nullptr);
}

TEST(SpriteAtlasManifest, MalformedLinesAreReportedWithFileAndLine)
{
    struct Case {
        const char* text;
        const char* line;
    };
    const std::string good = "sprite-atlas 1\ndensity 10\npage a.png 8 8 2\n";
    // Each text breaks one rule on its last line, and the error must give that line. Some depend
    // on earlier lines: a page needs a density before it, and densities must rise, so 5 after 10
    // fails. Page index 1 fails with a single page, and a sprite at x 5 with width 4 would end at
    // 9 on a page 8 wide.
    for (Case c : {Case{"sprite-atlas 2\n", "line 1"}, {"sprite-atlas 1\npage a.png 8 8 1\n", "line 2"},
                   {"sprite-atlas 1\ndensity 10\ndensity 5\n", "line 3"},
                   {"sprite-atlas 1\ndensity 10\npage ../a.png 8 8 1\n", "line 3"},
                   {"sprite-atlas 1\ndensity 10\npage a.png 0 8 1\n", "line 3"},
                   {"sprite-atlas 1\ndensity 10\npage a.png 8 8 9\n", "line 3"},
                   {"sprite-atlas 1\ndensity 10\npage a.png 8 8 1\nsprite ff 1 0 0 4 4 S/x\n", "line 4"},
                   {"sprite-atlas 1\ndensity 10\npage a.png 8 8 1\nsprite ff 0 5 0 4 4 S/x\n", "line 4"},
                   {"sprite-atlas 1\ndensity 10\npage a.png 8 8 1\nsprite ff 0 0 0 4 4 ../x\n", "line 4"},
                   {"sprite-atlas 1\ndensity 10\npage a.png 8 8 1\nsprite zz 0 0 0 4 4 S/x\n", "line 4"},
                   {"sprite-atlas 1\nframe 3\n", "line 2"}}) {
        try {
            SpriteAtlas::Parse(c.text, "/atlas", "atlas.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::DataError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(std::string("atlas.txt: field '") + c.line + "'")) << e.what();
        }
    }
    EXPECT_NO_THROW(SpriteAtlas::Parse(good, "/atlas", "atlas.txt"));
}

// Covers the ways a sprite gets its texture: from a page, from its own raster when the atlas is
// too coarse, changed or lacks it, and from its file when the page is unreadable.
TEST_F(SpriteAtlasTest, TexturesComeFromSharedPagesElseFromTheSource)
{
    SDL_Renderer* renderer = RendererOverBuiltAtlas();
    {
        engine::TextureCache textures(renderer);
        auto red = engine::SpriteLibrary::Load("Sprites/Units/Red");
        auto bar = engine::SpriteLibrary::Load("Sprites/Units/Bar");
        const engine::TextureRegion a = textures.Get(*red, 30.0f), b = textures.Get(*bar, 30.0f);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a.texture, b.texture);
        // Density 30 is served by the page of 32, so the region is 32 pixels wide, not 30.
        EXPECT_EQ((std::pair{a.source.w, a.source.h}), (std::pair{32, 32}));
        // Denser than every variant: the sprite's own raster.
        const engine::TextureRegion close = textures.Get(*red, 40.0f);
        ASSERT_TRUE(close);
        EXPECT_NE(close.texture, a.texture);
        int w = 0, h = 0;
        SDL_QueryTexture(close.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ((std::array{close.source.x, close.source.y, close.source.w, close.source.h}), (std::array{0, 0, w, h}));
        // One texture is the page shared by both sprites, the other the raster made for density
        // 40.
        EXPECT_EQ(textures.GetCount(), 2u);

        // Changed since the atlas was built, or not in it: drawn from its own file.
        content.Write("Sprites/Units/Red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="-0.5 -0.5 1 1">
<rect x="-0.5" y="-0.5" width="1" height="1" fill="#00ff00"/></svg>)");
        content.Write("Sprites/Units/New.svg", TempFolder::Read(content.Path() / "Sprites/Units/Red.svg"));
        // Without this, Load could return the sprite read before the file changed, whose hash
        // still matches the atlas.
        engine::SpriteLibrary::ClearCache();
        for (const char* path : {"Sprites/Units/Red", "Sprites/Units/New"}) {
            const engine::TextureRegion own = textures.Get(*engine::SpriteLibrary::Load(path), 30.0f);
            ASSERT_TRUE(own) << path;
            EXPECT_NE(own.texture, a.texture) << path;
        }

    }
    {
        // A page that cannot be read is reported, and its sprites are drawn from their files.
        engine::TextureCache textures(renderer);
        auto ring = engine::SpriteLibrary::Load("Sprites/Ring");
        auto atlas = engine::SpriteLibrary::GetAtlas();
        const SpriteAtlas::Placement* p = atlas->Find("Sprites/Ring", ring->GetSourceHash(), 8.0f);
        ASSERT_NE(p, nullptr);
        const std::filesystem::path page = atlas->GetPage(p->variant, p->page).file;
        out.Write(page.filename().string(), "not a picture");
        engine::LogCapture log;
        const engine::TextureRegion own = textures.Get(*ring, 8.0f);
        ASSERT_TRUE(own);
        // The ring spans 2 units, so its own raster at density 8 is 16 pixels wide.
        EXPECT_EQ((std::pair{own.source.w, own.source.h}), (std::pair{16, 16}));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_TRUE(log.Lines()[0].text.starts_with("Sprite atlas page " + page.string() + " not loaded")) << log.Lines()[0].text;
    }
    SDL_DestroyRenderer(renderer);
}

} // namespace

TEST_F(SpriteAtlasTest, SettledSoftwareDrawingUsesThePageOfItsSizeElseARasterOfThatSize)
{
    SDL_Renderer* renderer = RendererOverBuiltAtlas();
    {
        engine::TextureCache textures(renderer);
        const engine::RenderContext context(renderer, textures, {64, 64});
        auto red = engine::SpriteLibrary::Load("Sprites/Units/Red");
        auto bar = engine::SpriteLibrary::Load("Sprites/Units/Bar");
        // Serves as the reference pointer: the red square lies on the same page, so its regions
        // can be compared with it too.
        const engine::TextureRegion page = textures.Get(*bar, 32.0f);
        struct Case {
            float side;
            bool exact;
            bool fromPage;
            int width;
        };
        // 32 px is the dense page's own size; 20 px has no page of its size.
        for (const Case c : {Case{32.0f, true, true, 32}, Case{32.6f, true, true, 32}, Case{20.0f, true, false, 20},
                             Case{20.0f, false, true, 32}}) {
            const engine::TextureRegion r = context.GetSpriteTexture(*red, {0.0f, 0.0f, c.side, c.side}, c.exact);
            ASSERT_TRUE(r) << c.side;
            EXPECT_EQ(r.texture == page.texture, c.fromPage) << c.side << " exact " << c.exact;
            EXPECT_EQ(r.source.w, c.width) << c.side << " exact " << c.exact;
        }
        // The bar's page is 96 px wide: within a few per cent it serves as it is, farther
        // off a raster of the drawn size is made.
        for (const auto& [width, fromPage] : {std::pair{93.5f, true}, std::pair{97.5f, true}, std::pair{90.0f, false}}) {
            const engine::TextureRegion r = context.GetSpriteTexture(*bar, {0.0f, 0.0f, width, width / 3.0f}, true);
            ASSERT_TRUE(r) << width;
            EXPECT_EQ(r.texture == page.texture, fromPage) << width;
        }
    }
    SDL_DestroyRenderer(renderer);
}

// When a scene comes, what its first whole frame does not draw goes at once; otherwise a
// page stays for a while after it was last drawn.
TEST_F(SpriteAtlasTest, NewSceneLetsGoOfTheLastScenesPages)
{
    SDL_Renderer* renderer = RendererOverBuiltAtlas();
    {
        engine::TextureCache textures(renderer);
        auto red = engine::SpriteLibrary::Load("Sprites/Units/Red");
        auto ring = engine::SpriteLibrary::Load("Sprites/Ring");
        // The sprites come from different folders and so lie on different pages. Only the ring is
        // asked for in the following frames, which leaves the red square's page undrawn.
        const engine::TextureRegion kept = textures.Get(*ring, 30.0f);
        ASSERT_TRUE(textures.Get(*red, 30.0f) && kept);
        ASSERT_EQ(textures.GetCount(), 2u) << "two pages";
        textures.EndFrame();
        ASSERT_TRUE(textures.Get(*ring, 30.0f));
        textures.EndFrame();
        EXPECT_EQ(textures.GetCount(), 2u) << "an undrawn page stays for a while";

        ASSERT_TRUE(textures.Get(*ring, 30.0f));
        textures.DropWhatTheNextFrameLeaves(); // during the last scene's frame
        textures.EndFrame();
        EXPECT_EQ(textures.GetCount(), 2u) << "the frame under way was not the new scene's";
        // This Get also counts as drawing the ring in the new scene's first whole frame. Without
        // it the ring's page would be dropped at the next EndFrame too.
        EXPECT_EQ(textures.Get(*ring, 30.0f).texture, kept.texture);
        textures.EndFrame();
        EXPECT_EQ(textures.GetCount(), 1u);
        EXPECT_EQ(textures.Get(*ring, 30.0f).texture, kept.texture);
        textures.EndFrame();
        ASSERT_TRUE(textures.Get(*red, 30.0f)) << "made again when drawn again";
        EXPECT_EQ(textures.GetCount(), 2u);
    }
    SDL_DestroyRenderer(renderer);
}

// Rasters beyond the budget go at the end of a frame, the longest unused first; what the
// frame drew stays.
TEST_F(SpriteAtlasTest, RastersBeyondTheBudgetGoLongestUnusedFirst)
{
    engine::Resources::SetContentRoot(content.Path());
    engine::SpriteLibrary::ClearCache();
    engine::SpriteLibrary::SetAtlasFolder({});
    engine::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    {
        engine::TextureCache textures(renderer);
        auto red = engine::SpriteLibrary::Load("Sprites/Units/Red");
        // Three fit the budget, four do not.
        const int side = static_cast<int>(std::sqrt(engine::TextureCache::MAX_RASTER_PIXELS / 3.5));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(textures.GetExact(*red, {side + i, side}));
            textures.EndFrame();
        }
        EXPECT_EQ(textures.GetCount(), 3u); // within the budget until the fourth
        // The fourth frame draws the third and fourth rasters, so the first, unused for longest,
        // is the one to go. Dropping it alone brings the total back within the budget.
        ASSERT_TRUE(textures.GetExact(*red, {side + 2, side})); // the newest, drawn again
        ASSERT_TRUE(textures.GetExact(*red, {side + 3, side}));
        textures.EndFrame();
        EXPECT_EQ(textures.GetCount(), 3u);
        // The two drawn last are still there; the oldest went, so asking for it makes it anew.
        ASSERT_TRUE(textures.GetExact(*red, {side + 2, side}) && textures.GetExact(*red, {side + 3, side}));
        EXPECT_EQ(textures.GetCount(), 3u);
        ASSERT_TRUE(textures.GetExact(*red, {side, side}));
        // Going over the budget is allowed within a frame, as rasters are dropped only in
        // EndFrame. The count of 4 also proves that the first raster was really gone.
        EXPECT_EQ(textures.GetCount(), 4u);
    }
    SDL_DestroyRenderer(renderer);
}
