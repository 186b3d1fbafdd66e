#pragma once
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class TextLabel;
}

// The one scene loader, kept across scene loads: covers the screen with a fade, shows the
// level's theme logo and mission number while the playable scene loads asynchronously,
// for at least _minLoadTime, then fades the new level in. Loaders of later scenes stay
// inert in their scene.
class LoadingManagerScript : public engine::Component {
public:
    static inline engine::Ref<LoadingManagerScript> Instance;
    static constexpr const char* LOGO_CHILD_NAME = "Logo Theme Image";
    static constexpr float FADE_REACHED = 0.05f;

    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::TextLabel> missionNrTextLabel;
    float _minLoadTime = 2.0f;
    float _fadeTime = 0.3f;
    std::string _targetScene;
    char _targetTheme = 'A';
    bool _isLoading = false;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void LoadScene(const std::string& sceneName, int sceneNr, char themeType);
    void LoadThemeImageToPanel(char themeType);
    // One step of the cross-fade towards the alpha; true once it is there.
    bool Fade(float target);
    // Counted seconds of the last (or running) load, from its start to the end of the minimum.
    float GetLastLoadSeconds() const { return _elapsed; }

private:
    engine::Routine LoadSceneRoutine();
    engine::Routine FadeTo(float target);

    float _elapsed = 0.0f;
    // The alpha the fade image is cross-fading to, while it is under way.
    std::optional<float> _fadeTarget;
};
