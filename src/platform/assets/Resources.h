#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"

namespace engine {

// Game data by resource path: a path relative to the content folder, without extension,
// with '/' separators ("Prefabs/_Scene Elements/_Common/Effects/Smoke Effect 2").
class Resources {
public:
    static constexpr uintmax_t MAX_DATA_FILE_BYTES = 16u * 1024u * 1024u;

    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& GetContentRoot();

    // The first existing file for the path with one of the extensions. Paths that would
    // leave the content folder (absolute, "..") are refused.
    static std::optional<std::filesystem::path> FindFile(std::string_view resourcePath,
                                                        std::initializer_list<const char*> extensions);
    static bool IsSafeResourcePath(std::string_view resourcePath);

    // A template (object tree outside the world), loaded once and cached. Null when no
    // such file exists; a malformed file is logged as an error naming the file and field.
    static const GameObject* LoadTemplate(std::string_view resourcePath);
    // Whether an asset of the kind exists at the path; kinds without a checker pass.
    static bool AssetExists(std::string_view kind, std::string_view resourcePath);
    static void RegisterAssetChecker(std::string kind, std::function<bool(std::string_view)> exists);
    // Reads a whole data file, bounded in size; throws DataError.
    static std::string ReadDataFile(const std::filesystem::path& file);
    static void ClearCache();
};

} // namespace engine
