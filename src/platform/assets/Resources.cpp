/*
 * Maps resource paths to files under the content root and keeps the templates loaded from them.
 * One shared state holds the root, the template cache, the stack of loads in progress and the
 * existence checkers by kind. LoadTemplate resolves the path through FindFile, hands the file to
 * TemplateLoader and owns the result, so callers get a borrowed pointer that lasts until
 * ClearCache or SetContentRoot.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <vector>
#include <sstream>
#include <unordered_map>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/DataError.h"
#include "platform/assets/TemplateLoader.h"

namespace engine {

namespace {
struct ResourceState {
    ResourceState()
    {
        // Looks for the file without loading it. FindFile itself calls State, which is fine
        // because the lambda runs only after this constructor has finished.
        checkers["template"] = [](std::string_view path) { return Resources::FindFile(path, {".json"}).has_value(); };
    }
    std::filesystem::path root = TANKRAID_CONTENT_DIR;
    // A null entry marks a template that failed or is still being loaded.
    std::unordered_map<std::string, std::unique_ptr<GameObject>> templates;
    // The templates being loaded, outermost first: each includes the next.
    std::vector<std::string> loading;
    std::unordered_map<std::string, std::function<bool(std::string_view)>> checkers;
};
ResourceState& State()
{
    // Built on first use, so a checker can be registered even during static initialization.
    static ResourceState state;
    return state;
}
} // namespace

void Resources::SetContentRoot(std::filesystem::path root)
{
    // Cached trees came from the old root, so they are dropped with it; registered checkers stay.
    State().root = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::GetContentRoot() { return State().root; }

bool Resources::IsSafeResourcePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Runs up to and including path.size() so that a trailing slash yields an empty last part:
    // "a/" gives "a", then "", and is refused, as is "a//b".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view resourcePath,
                                                         std::initializer_list<const char*> extensions)
{
    if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
    std::filesystem::path base = State().root / std::filesystem::path(std::string(resourcePath));
    for (const char* ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends plain text instead of replacing an extension, so a dot in the name survives:
        // "Smoke 1.5" becomes "Smoke 1.5.json".
        candidate += ext;
        std::error_code ec;
        // With the error code a failed query counts as no file instead of throwing. Extensions are
        // tried in the order given, so an earlier one wins.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::string Resources::ReadDataFile(const std::filesystem::path& file)
{
    std::error_code ec;
    // Checked before reading, so an oversized file is never brought into memory.
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw DataError(file.string(), "", "cannot be read");
    if (size > MAX_DATA_FILE_BYTES) throw DataError(file.string(), "", "file too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string(), "", "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const GameObject* Resources::LoadTemplate(std::string_view resourcePath)
{
    ResourceState& s = State();
    std::string key(resourcePath);
    // Must come before the cache lookup: a template in progress has a null entry there, which
    // would hide the cycle. With X, A and B loading and B asking for A, the message reads 'A' ->
    // 'B' -> 'A', leaving out X.
    if (const auto first = std::find(s.loading.begin(), s.loading.end(), key); first != s.loading.end()) {
        std::string cycle;
        for (auto it = first; it != s.loading.end(); ++it) cycle += "'" + *it + "' -> ";
        throw DataError(FindFile(resourcePath, {".json"}).value_or(key).string(), "", "templates include each other: " + cycle + "'" + key + "'");
    }
    if (auto it = s.templates.find(key); it != s.templates.end()) return it->second.get();
    std::optional<std::filesystem::path> file = FindFile(resourcePath, {".json"});
    // A missing file isn't cached, so one that appears later is found.
    if (!file) return nullptr;
    // A failure is remembered: the template is not read again.
    s.templates[key] = nullptr;
    s.loading.push_back(key);
    try {
        std::unique_ptr<GameObject> loaded = TemplateLoader::LoadTemplate(*file);
        s.loading.pop_back();
        loaded->name = std::filesystem::path(key).filename().string();
        const GameObject* raw = loaded.get();
        // The entry is looked up again by key, since nested loads may have added to the map
        // meanwhile.
        s.templates[key] = std::move(loaded);
        return raw;
    } catch (const std::exception& e) {
        // Popped before the test, so an empty stack means this was the outermost load. Only that
        // one turns the failure into null; nested loads pass it on.
        s.loading.pop_back();
        // The template that includes this one reports the cause, once, naming this file.
        if (!s.loading.empty()) throw;
        Log::Error(std::string("Template not loaded: ") + e.what());
        Application::ReportRunFailure();
        return nullptr;
    }
}

bool Resources::AssetExists(std::string_view kind, std::string_view resourcePath)
{
    auto& checkers = State().checkers;
    auto it = checkers.find(std::string(kind));
    if (it == checkers.end()) return true;
    return it->second(resourcePath);
}

void Resources::RegisterAssetChecker(std::string kind, std::function<bool(std::string_view)> exists)
{
    // Replaces an earlier checker of the same kind, the built-in "template" one included.
    State().checkers[std::move(kind)] = std::move(exists);
}

void Resources::ClearCache() { State().templates.clear(); }

} // namespace engine
