#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/RuntimeSystem.h"

namespace engine {

class Runtime;

// Progress of an asynchronous scene load.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
};

// Loads scenes by name from content/Scenes/<name>.json. A load replaces the objects of the
// current scene, except those kept across loads, at the end of the frame; an asynchronous
// one reads the file on one frame and switches on the next.
class SceneManager final : public RuntimeSystem {
public:
    explicit SceneManager(Runtime& runtime) : _runtime(runtime) {}

    // Current runtime's manager.
    static SceneManager& Get();

    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Builds the scene at once; for start-up and tests. False when the scene cannot be read.
    bool LoadSceneNow(std::string_view name);
    const std::string& GetActiveSceneName() const { return _activeScene; }

    void EndFrame() override;

private:
    void Switch(const std::string& name);

    Runtime& _runtime;
    std::string _activeScene;
    std::shared_ptr<AsyncOperation> _operation;
    std::string _asyncScene;
    int _asyncStage = 0;
};

} // namespace engine
