/*
 * Reads the atlas manifest into an immutable table and answers, for a sprite and a density, which
 * page rectangle holds its raster. Load finds the file and hands its text to Parse, which goes
 * through it once, line by line; page and sprite lines belong to the latest density line, so the
 * order of lines carries meaning. The lookups rely on what Parse enforces: densities rise, and a
 * sprite has at most one placement per variant. Parse throws on the first bad line, so no
 * half-read atlas is returned.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <charconv>

#include "platform/assets/DataError.h"
#include "platform/assets/Resources.h"

namespace engine {

namespace {
// Splits off the next space-separated word.
std::string_view Word(std::string_view& line)
{
    // Without a space, end is npos: the whole line becomes the word and the rest is empty. Two
    // spaces in a row give an empty word, which Number refuses.
    size_t end = line.find(' ');
    std::string_view word = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    return word;
}

// True only if the entire word is a number that fits T, so "12x" and an empty word fail. The base
// applies to integers alone.
template <class T>
bool Number(std::string_view word, T& value, int base = 10)
{
    if (word.empty()) return false;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) r = std::from_chars(word.data(), word.data() + word.size(), value);
    else r = std::from_chars(word.data(), word.data() + word.size(), value, base);
    return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

// Separators are refused because the name is appended to the atlas folder, and appending an
// absolute path would replace the folder.
bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
} // namespace

// The strip number goes between stem and extension: strip 2 of "a.png" is "a.2.png".
std::filesystem::path SpriteAtlas::Page::GetStripFile(int strip) const
{
    if (strip == 0) return file;
    std::filesystem::path band = file;
    band.replace_extension();
    return band.string() + "." + std::to_string(strip) + file.extension().string();
}

// Rows per strip are rounded up, so the last strips can be short or empty: height 5 in 4 strips
// gives 2 rows each, at tops 0, 2, 4 and 6, and heights 2, 2, 1 and 0. The clamp to 0 keeps the
// last from being -1.
int SpriteAtlas::Page::GetStripHeight(int strip) const
{
    return std::max(0, std::min(GetStripRows(), height - GetStripTop(strip)));
}

uint64_t SpriteAtlas::Digest(std::string_view bytes)
{
    uint64_t hash = 14695981039346656037ull;
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash; the
    // multiplication wraps modulo 2^64.
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / MANIFEST_NAME;
    std::error_code ec;
    // With an error code the check doesn't throw: a path that can't be examined counts as having
    // no manifest.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    return Parse(Resources::ReadDataFile(file), folder, file.string());
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Parse(std::string_view text, const std::filesystem::path& folder,
                                                      const std::string& name)
{
    auto atlas = std::make_shared<SpriteAtlas>();
    size_t lineNumber = 0;
    auto fail = [&](const std::string& problem) {
        throw DataError(name, "line " + std::to_string(lineNumber), problem);
    };
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != HEADER) fail(std::string("expected \"") + HEADER + "\"");
            continue;
        }
        if (line.empty()) continue;
        std::string_view kind = Word(line);
        if (kind == "density") {
            Variant v;
            // The negated comparison also refuses NaN, which would pass a test for <= 0.
            if (!Number(Word(line), v.density) || !(v.density > 0.0f) || !line.empty()) fail("expected a positive density");
            if (!atlas->_variants.empty() && v.density <= atlas->_variants.back().density)
                fail("densities must rise");
            atlas->_variants.push_back(std::move(v));
        } else if (kind == "page") {
            if (atlas->_variants.empty()) fail("a page before the first density");
            std::string_view file = Word(line);
            Page page;
            if (!IsPlainFileName(file)) fail("expected a file name in the atlas folder");
            if (!Number(Word(line), page.width) || !Number(Word(line), page.height) || page.width <= 0 ||
                page.height <= 0 || page.width > MAX_PAGE_SIDE || page.height > MAX_PAGE_SIDE)
                fail("expected a page size from 1 to " + std::to_string(MAX_PAGE_SIDE));
            if (!Number(Word(line), page.strips) || page.strips < 1 || page.strips > MAX_STRIPS ||
                page.strips > page.height)
                fail("expected from 1 to " + std::to_string(MAX_STRIPS) + " strips, at most one per row");
            // When the line has ended, Word returns an empty string, so a page without a set gets
            // an empty one.
            page.set = std::string(Word(line));
            if (!line.empty()) fail("unexpected text after the page's set");
            page.file = folder / std::string(file);
            atlas->_variants.back().pages.push_back(std::move(page));
        } else if (kind == "sprite") {
            if (atlas->_variants.empty()) fail("a sprite before the first density");
            const int variant = static_cast<int>(atlas->_variants.size()) - 1;
            const Variant& v = atlas->_variants.back();
            uint64_t hash = 0;
            Placement p{variant, 0, {}};
            if (!Number(Word(line), hash, 16)) fail("expected a hexadecimal digest");
            if (!Number(Word(line), p.page) || p.page < 0 || p.page >= static_cast<int>(v.pages.size()))
                fail("expected the number of a page of this density");
            const Page& page = v.pages[p.page];
            SDL_Rect& r = p.rect;
            // The || chain reads x, y, w, h in order. Subtracting the size from the page side
            // avoids the overflow that x + w could cause: on a page 1024 wide, a sprite 100 wide
            // may start at 924 at most.
            if (!Number(Word(line), r.x) || !Number(Word(line), r.y) || !Number(Word(line), r.w) ||
                !Number(Word(line), r.h) || r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x > page.width - r.w ||
                r.y > page.height - r.h)
                fail("expected a rectangle inside the page");
            // The path is all that remains of the line, not one word, so spaces in it are kept.
            if (!Resources::IsSafeResourcePath(line)) fail("expected a resource path");
            Entry& e = atlas->_sprites[std::string(line)];
            if (!e.placements.empty() && e.hash != hash) fail("the sprite has two digests");
            // Comparing with the last placement is enough, since variant numbers never fall while
            // parsing.
            if (!e.placements.empty() && e.placements.back().variant == variant) fail("the sprite is twice in one density");
            e.hash = hash;
            e.placements.push_back(p);
        } else {
            fail("unknown line '" + std::string(kind) + "'");
        }
    }
    if (lineNumber == 0) fail("empty manifest");
    return atlas;
}

const SpriteAtlas::Placement* SpriteAtlas::Find(std::string_view path, uint64_t sourceHash, float pixelsPerUnit) const
{
    auto it = _sprites.find(path);
    if (it == _sprites.end() || it->second.hash != sourceHash) return nullptr;
    // Placements are in order of rising density, so the first that fits is the least dense. With
    // densities 64 and 128, a request for 65 gets 64 (64 * 1.02 = 65.28), and one for 66 gets 128.
    for (const Placement& p : it->second.placements)
        if (_variants[p.variant].density * (1.0f + UPSCALE_SLACK) >= pixelsPerUnit) return &p;
    return nullptr;
}

const SpriteAtlas::Placement* SpriteAtlas::FindDensest(std::string_view path, uint64_t sourceHash) const
{
    auto it = _sprites.find(path);
    if (it == _sprites.end() || it->second.hash != sourceHash || it->second.placements.empty()) return nullptr;
    return &it->second.placements.back();
}

} // namespace engine
