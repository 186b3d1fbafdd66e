#include "platform/assets/SceneManager.h"

#include <map>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/AssetWarmer.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateLoader.h"
#include "platform/scene/Runtime.h"

namespace engine {

namespace {
// By id, in the order they were added.
std::map<size_t, SceneManager::Preparer>& Preparers()
{
    static std::map<size_t, SceneManager::Preparer> preparers;
    return preparers;
}
} // namespace

SceneManager& SceneManager::Get() { return Runtime::Current().GetSystem<SceneManager>(); }

size_t SceneManager::AddPreparer(Preparer preparer)
{
    // Ids start at 1 and aren't reused, so removing an old id can't drop a later preparer.
    static size_t lastId = 0;
    Preparers().emplace(++lastId, std::move(preparer));
    return lastId;
}

void SceneManager::RemovePreparer(size_t id) { Preparers().erase(id); }

std::optional<std::vector<std::unique_ptr<GameObject>>> SceneManager::Read(std::string_view name)
{
    std::optional<std::filesystem::path> file = Resources::FindFile("Scenes/" + std::string(name), {".json"});
    if (!file) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        Application::ReportRunFailure();
        return std::nullopt;
    }
    try {
        return TemplateLoader::LoadScene(*file);
    } catch (const std::exception& e) {
        Log::Error(std::string("Scene not loaded: ") + e.what());
        Application::ReportRunFailure();
        return std::nullopt;
    }
}

SceneManager::Work SceneManager::Preparation(const std::vector<std::unique_ptr<GameObject>>& roots)
{
    Work work;
    // The work holds bare pointers into the trees, so it has to run while the roots are alive.
    // Moving the vector is harmless, as the objects themselves stay where they are.
    for (const auto& root : roots) work.push_back([tree = root.get()] { AssetWarmer::Warm(*tree); });
    for (const auto& [id, preparer] : Preparers()) preparer(roots, work);
    return work;
}

void SceneManager::RunPreparation(Work& work, size_t& next, size_t count)
{
    // The caller keeps next, so a later call resumes there: ten items at four a call leave it at
    // 4, 8 and 10. A step that throws is still counted and isn't retried.
    for (; next < work.size() && count > 0; ++next, --count) {
        try {
            work[next]();
        } catch (const std::exception& e) {
            // Only a head start: the scene's own creation meets the same fault and reports it.
            Log::Warning(std::string("Scene preparation step failed: ") + e.what());
        }
    }
}

void SceneManager::Enter(std::string_view name, std::vector<std::unique_ptr<GameObject>> roots)
{
    _activeScene = std::string(name);
    _runtime.AddRoots(std::move(roots));
    _runtime.SceneEntered();
}

bool SceneManager::LoadSceneNow(std::string_view name)
{
    std::optional<std::vector<std::unique_ptr<GameObject>>> roots = Read(name);
    // Leaves before anything changes, so the active scene name stays as it was.
    if (!roots) return false;
    Work work = Preparation(*roots);
    size_t next = 0;
    RunPreparation(work, next, work.size());
    Enter(name, std::move(*roots));
    return true;
}

void SceneManager::Switch(const std::string& name)
{
    _runtime.DestroySceneObjects();
    // The name is captured by value because the callback runs after this call has returned.
    _runtime.RunAtEndOfFrame([this, name] { LoadSceneNow(name); });
}

void SceneManager::LoadScene(std::string_view name) { Switch(std::string(name)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    // Releases whoever waits on the old operation; its progress stays where it was.
    if (_pending && !_pending->operation->isDone) _pending->operation->isDone = true; // superseded
    _pending = std::make_shared<PendingLoad>();
    _pending->name = std::string(name);
    _pending->operation = std::make_shared<AsyncOperation>();
    return _pending->operation;
}

void SceneManager::EndFrame()
{
    if (_pending && _pending->stage != Stage::Done) Step(*_pending);
}

// With ten work items, progress goes 0.1 after the read, then 0.42, 0.74 and 0.9 over three
// frames, and reaches 1 in the queued callback.
void SceneManager::Step(PendingLoad& load)
{
    constexpr float READ_SHARE = 0.1f;
    constexpr float PREPARATION_SHARE = 0.8f;
    if (load.stage == Stage::Read) {
        std::optional<std::vector<std::unique_ptr<GameObject>>> roots = Read(load.name);
        load.readable = roots.has_value();
        if (roots) {
            // Moved into the load before Preparation, so that preparers are given the vector that
            // lives as long as their work.
            load.roots = std::move(*roots);
            load.work = Preparation(load.roots);
        }
        load.operation->progress = READ_SHARE;
        load.stage = Stage::Prepare;
        return;
    }
    if (load.stage == Stage::Prepare) {
        RunPreparation(load.work, load.next, PREPARATION_ITEMS_PER_FRAME);
        // An empty work list, as for an unreadable scene, would divide by zero; progress then
        // stays at the read share.
        if (!load.work.empty())
            load.operation->progress = READ_SHARE + PREPARATION_SHARE * float(load.next) / float(load.work.size());
        // When the last item is done, the swap is queued in this same frame.
        if (load.next < load.work.size()) return;
    }
    // The swap: the old scene goes at the end of the next frame and the new one enters the
    // world right after, all its objects awake before any of them starts.
    load.stage = Stage::Done;
    _runtime.DestroySceneObjects();
    // Keeps the load and its trees alive for the callback even if LoadSceneAsync replaces _pending
    // first.
    std::shared_ptr<PendingLoad> owned = _pending;
    _runtime.RunAtEndOfFrame([this, owned] {
        if (owned->operation->isDone) return; // superseded meanwhile
        // An unreadable scene enters nothing, yet its operation still completes, so a waiter isn't
        // held up.
        if (owned->readable) Enter(owned->name, std::move(owned->roots));
        owned->operation->progress = 1.0f;
        owned->operation->isDone = true;
    });
}

} // namespace engine
