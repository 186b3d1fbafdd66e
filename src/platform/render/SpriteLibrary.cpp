/*
 * Keeps one process-wide state of loaded sprites, the catalogue and the atlas, each filled on
 * first use. Load goes through the sprite cache, whose loader finds the file and builds the sprite
 * with its catalogue entry; GetAtlas works apart from that. Failed catalogue and atlas loads are
 * logged and remembered as empty, so they are not tried again on every call.
 */
#include "platform/render/SpriteLibrary.h"

#include <optional>

#include "platform/app/Log.h"
#include "platform/assets/ResourceCache.h"
#include "platform/assets/Resources.h"

namespace engine {

namespace {
struct LibraryState {
    ResourceCache<Sprite> sprites;
    std::filesystem::path catalogueRoot;
    std::optional<SpriteCatalogue> catalogue;
    std::filesystem::path atlasFolder = TANKRAID_ATLAS_DIR;
    // Unset means not tried yet; a null pointer inside means tried, with no atlas to use.
    std::optional<std::shared_ptr<const SpriteAtlas>> atlas;
};

LibraryState& State()
{
    static LibraryState state;
    return state;
}

const SpriteCatalogue& Catalogue()
{
    LibraryState& s = State();
    // A changed content root makes the catalogue be read again; sprites already cached are not
    // touched here, which is what ClearCache is for.
    if (!s.catalogue || s.catalogueRoot != Resources::GetContentRoot()) {
        s.catalogueRoot = Resources::GetContentRoot();
        try {
            s.catalogue = SpriteCatalogue::Load(s.catalogueRoot / SpriteCatalogue::FILE_NAME);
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
    return State().sprites.Get(resourcePath, "Sprite not loaded: ", [](const std::string& path) {
        std::optional<std::filesystem::path> file = FindSpriteFile(path);
        return file ? Sprite::Load(path, *file, Catalogue().Find(path)) : nullptr;
    });
}

bool SpriteLibrary::Exists(std::string_view resourcePath) { return FindSpriteFile(resourcePath).has_value(); }

const std::shared_ptr<const SpriteAtlas>& SpriteLibrary::GetAtlas()
{
    LibraryState& s = State();
    if (!s.atlas) {
        // Set before loading, so a throw or an empty folder leaves a null atlas and later calls do
        // not retry.
        s.atlas = std::shared_ptr<const SpriteAtlas>();
        try {
            if (!s.atlasFolder.empty()) s.atlas = SpriteAtlas::Load(s.atlasFolder);
        } catch (const std::exception& e) {
            Log::Error(std::string("Sprite atlas not loaded, sprites are drawn from their sources: ") + e.what());
        }
    }
    return *s.atlas;
}

void SpriteLibrary::SetAtlasFolder(std::filesystem::path folder)
{
    LibraryState& s = State();
    s.atlasFolder = std::move(folder);
    // The next GetAtlas reads the new folder; copies of the old pointer keep the old atlas alive.
    s.atlas.reset();
}

const std::filesystem::path& SpriteLibrary::GetAtlasFolder() { return State().atlasFolder; }

void SpriteLibrary::ClearCache()
{
    LibraryState& s = State();
    s.catalogue.reset();
    s.sprites.Clear();
}

} // namespace engine
