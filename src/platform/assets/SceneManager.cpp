#include "platform/assets/SceneManager.h"

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateLoader.h"
#include "platform/scene/Runtime.h"

namespace engine {

SceneManager& SceneManager::Get() { return Runtime::Current().GetSystem<SceneManager>(); }

bool SceneManager::LoadSceneNow(std::string_view name)
{
    std::optional<std::filesystem::path> file = Resources::FindFile("Scenes/" + std::string(name), {".json"});
    if (!file) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        Application::ReportRunFailure();
        return false;
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    try {
        roots = TemplateLoader::LoadScene(*file);
    } catch (const std::exception& e) {
        Log::Error(std::string("Scene not loaded: ") + e.what());
        Application::ReportRunFailure();
        return false;
    }
    _activeScene = std::string(name);
    _runtime.AddRoots(std::move(roots));
    return true;
}

void SceneManager::Switch(const std::string& name)
{
    _runtime.DestroySceneObjects();
    _runtime.RunAtEndOfFrame([this, name] { LoadSceneNow(name); });
}

void SceneManager::LoadScene(std::string_view name) { Switch(std::string(name)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    if (_operation && !_operation->isDone) _operation->isDone = true; // superseded
    _operation = std::make_shared<AsyncOperation>();
    _asyncScene = std::string(name);
    _asyncStage = 0;
    return _operation;
}

void SceneManager::EndFrame()
{
    if (!_operation || _operation->isDone) return;
    // One frame of "reading", then the switch at the end of the next frame.
    if (_asyncStage == 0) {
        _operation->progress = 0.5f;
        _asyncStage = 1;
        return;
    }
    if (_asyncStage == 1) {
        _asyncStage = 2;
        Switch(_asyncScene);
        std::shared_ptr<AsyncOperation> op = _operation;
        _runtime.RunAtEndOfFrame([op] {
            op->progress = 1.0f;
            op->isDone = true;
        });
    }
}

} // namespace engine
