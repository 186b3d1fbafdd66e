#include "ui/LoadingManagerScript.h"

#include "core/LocalizationScript.h"
#include "level/LevelTemplatePaths.h"
#include "platform/assets/ContentPackages.h"
#include "platform/app/Log.h"
#include "platform/assets/SceneManager.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include <cmath>
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

ENGINE_REGISTER_COMPONENT(LoadingManagerScript);

void LoadingManagerScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("loadingPanel", loadingPanel);
    v.Field("fadeImage", fadeImage);
    v.Field("missionNrTextLabel", missionNrTextLabel);
    v.Field("_minLoadTime", _minLoadTime);
    v.Field("_fadeTime", _fadeTime);
}

void LoadingManagerScript::Awake()
{
    // The first loader to wake takes Instance and outlives its scene; a later one leaves Instance
    // alone but still hides its own panel and fade image.
    if (!Instance) {
        Instance = this;
        // The loader sits on a root object of its scene.
        GetRuntime().DontDestroyOnLoad(&GetGameObject());
    }
    if (loadingPanel) loadingPanel->SetActive(false);
    if (fadeImage) fadeImage->GetGameObject().SetActive(false);
}

void LoadingManagerScript::OnDestroy()
{
    // Only the registered loader clears the reference, so destroying a later duplicate does not
    // drop the surviving one.
    if (Instance == this) Instance = nullptr;
}

void LoadingManagerScript::LoadScene(const std::string& sceneName, int sceneNr, char themeType)
{
    _targetScene = sceneName;
    _targetTheme = themeType;
    if (missionNrTextLabel) missionNrTextLabel->text = std::to_string(sceneNr);
    LoadThemeImageToPanel(themeType);
    StartCoroutine(LoadSceneRoutine());
}

void LoadingManagerScript::LoadThemeImageToPanel(char themeType)
{
    // The theme is appended as a character: 'B' gives a path ending in "Game Logo Theme B".
    std::string path = LocalizationScript::PATH_ART_GAME_LOGOS + "/Game Logo Theme " + themeType;
    engine::Transform* logo = loadingPanel ? loadingPanel->GetTransform().Find(LOGO_CHILD_NAME) : nullptr;
    engine::Image* image = logo ? logo->GetGameObject().GetComponent<engine::Image>() : nullptr;
    // Both the image and the sprite must be found before the path is changed, so on failure the
    // earlier logo stays.
    if (!image || !engine::SpriteLibrary::Load(path)) {
        engine::Log::Error("Nie znaleziono logo <" + path + "> dla panelu ladowania");
        return;
    }
    image->sprite.path = path;
}

bool LoadingManagerScript::Fade(float target)
{
    engine::Image* image = fadeImage.Get();
    if (!image) return true;
    // Started once per target: asked again every frame, a cross-fade would start over from
    // where it is and creep, taking several times its length.
    if (_fadeTarget != target) {
        image->CrossFadeAlpha(target, _fadeTime, true);
        _fadeTarget = target;
    }
    if (std::abs(image->GetAlpha() - target) > FADE_REACHED) return false;
    image->SetAlpha(target);
    _fadeTarget.reset();
    return true;
}

engine::Routine LoadingManagerScript::FadeTo(float target)
{
    while (!Fade(target)) co_await engine::WaitForNextFrame{};
}

engine::Routine LoadingManagerScript::LoadSceneRoutine()
{
    _isLoading = true;
    if (fadeImage) {
        fadeImage->GetGameObject().SetActive(true);
        fadeImage->SetAlpha(0.0f);
    }
    co_await FadeTo(1.0f);
    if (loadingPanel) loadingPanel->SetActive(true);
    co_await FadeTo(0.0f);

    // Counted in real frame time: the scene being left may be frozen, and a frozen count
    // would hold the panel up for ever.
    _elapsed = 0.0f;
    // Where the theme's sprites arrive later (a page), the panel shows until they are there.
    for (const std::string& folder : LevelTemplatePaths::ThemeSpriteFolders(_targetTheme)) {
        engine::ContentPackages::Request(folder);
        while (!engine::ContentPackages::IsAvailable(folder)) {
            co_await engine::WaitForNextFrame{};
            _elapsed += engine::Time::UnscaledDeltaTime();
        }
    }
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::Get().LoadSceneAsync(_targetScene);
    while (!load->isDone) {
        co_await engine::WaitForNextFrame{};
        _elapsed += engine::Time::UnscaledDeltaTime();
    }
    // The minimum is waited out with the panel on show, not behind the black of the fade.
    while (_elapsed < _minLoadTime) {
        co_await engine::WaitForNextFrame{};
        _elapsed += engine::Time::UnscaledDeltaTime();
    }
    co_await FadeTo(1.0f);
    if (loadingPanel) loadingPanel->SetActive(false);
    co_await FadeTo(0.0f);
    if (fadeImage) fadeImage->GetGameObject().SetActive(false);
    _isLoading = false;
}
