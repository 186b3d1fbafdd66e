#include "platform/render/SpriteLibrary.h"

#include <optional>
#include <unordered_map>

#include "platform/app/Log.h"
#include "platform/assets/Resources.h"

namespace engine {

namespace {
struct LibraryState {
    std::filesystem::path root;
    std::optional<SpriteCatalogue> catalogue;
    // Misses are kept too, so a missing sprite costs one file lookup.
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites;
};

LibraryState& State()
{
    static LibraryState state;
    if (state.root != Resources::GetContentRoot()) {
        state = LibraryState{};
        state.root = Resources::GetContentRoot();
    }
    return state;
}

const SpriteCatalogue& Catalogue(LibraryState& s)
{
    if (!s.catalogue) {
        try {
            s.catalogue = SpriteCatalogue::Load(s.root / SpriteCatalogue::FILE_NAME);
        } catch (const std::exception& e) {
            Log::Error(std::string("Sprite catalogue not loaded: ") + e.what());
            s.catalogue = SpriteCatalogue{};
        }
    }
    return *s.catalogue;
}

std::optional<std::filesystem::path> FindSpriteFile(std::string_view resourcePath)
{
    return Resources::FindFile(resourcePath, {".svg", ".png"});
}

const bool spriteCheckerRegistered = [] {
    Resources::RegisterAssetChecker("sprite", [](std::string_view path) { return SpriteLibrary::Exists(path); });
    return true;
}();
} // namespace

std::shared_ptr<const Sprite> SpriteLibrary::Load(std::string_view resourcePath)
{
    LibraryState& s = State();
    std::string key(resourcePath);
    if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;
    std::shared_ptr<const Sprite> sprite;
    if (std::optional<std::filesystem::path> file = FindSpriteFile(resourcePath)) {
        try {
            sprite = Sprite::Load(key, *file, Catalogue(s).Find(key));
        } catch (const std::exception& e) {
            Log::Error(std::string("Sprite not loaded: ") + e.what());
        }
    }
    s.sprites[key] = sprite;
    return sprite;
}

bool SpriteLibrary::Exists(std::string_view resourcePath) { return FindSpriteFile(resourcePath).has_value(); }

void SpriteLibrary::ClearCache()
{
    LibraryState& s = State();
    s.catalogue.reset();
    s.sprites.clear();
}

} // namespace engine
