#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/RuntimeSystem.h"

namespace engine {

class Runtime;

// Progress of an asynchronous scene load.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
};

// Loads scenes by name from content/Scenes/<name>.json. A load replaces the objects of the
// current scene, except those kept across loads, at the end of the frame. An asynchronous
// load works in steps, one per frame, while the current scene goes on: it reads the scene
// into trees outside the world, then does the preparers' work a fixed number of items per
// frame (a fixed count, not a time budget, so that a run plays the same frame by frame on
// any machine), and only then swaps the scenes, so the new scene is never seen or updated
// half made.
class SceneManager final : public RuntimeSystem {
public:
    static constexpr size_t PREPARATION_ITEMS_PER_FRAME = 4;
    using Work = std::vector<std::function<void()>>;
    // Adds the work a scene's trees need done before they enter the world (loading what
    // they will copy); it runs while the loading screen shows.
    using Preparer = std::function<void(const std::vector<std::unique_ptr<GameObject>>& roots, Work& work)>;

    explicit SceneManager(Runtime& runtime) : _runtime(runtime) {}

    // Current runtime's manager.
    static SceneManager& Get();
    // Returns an id for RemovePreparer.
    static size_t AddPreparer(Preparer preparer);
    static void RemovePreparer(size_t id);

    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Builds the scene at once; for start-up and tests. False when the scene cannot be read.
    bool LoadSceneNow(std::string_view name);
    const std::string& GetActiveSceneName() const { return _activeScene; }

    void EndFrame() override;

private:
    enum class Stage { Read, Prepare, Done };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        bool readable = false;
        std::vector<std::unique_ptr<GameObject>> roots;
        Work work;
        size_t next = 0;
        Stage stage = Stage::Read;
    };

    // Null (after logging) when the scene cannot be read.
    static std::optional<std::vector<std::unique_ptr<GameObject>>> Read(std::string_view name);
    static Work Preparation(const std::vector<std::unique_ptr<GameObject>>& roots);
    static void RunPreparation(Work& work, size_t& next, size_t count);
    void Enter(std::string_view name, std::vector<std::unique_ptr<GameObject>> roots);
    void Switch(const std::string& name);
    void Step(PendingLoad& load);

    Runtime& _runtime;
    std::string _activeScene;
    std::shared_ptr<PendingLoad> _pending;
};

} // namespace engine
