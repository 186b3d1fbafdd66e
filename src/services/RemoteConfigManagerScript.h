#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/services/RemoteConfigService.h"

class ApplicationBuildSettingsScript;
class GameManagerScript;

// Asks the remote configuration, once per scene, for the store versions of the game (or,
// in the build's remote test mode, whether to show the update notice anyway) and writes
// them into the scene's game manager and build settings when the answer comes.
class RemoteConfigManagerScript : public engine::Component {
public:
    static constexpr const char* KEY_VERSION_PLAY_STORE = "versionNumberPlayStore";
    static constexpr const char* KEY_BUILD_PLAY_STORE = "bandleNumberPlayStore";
    static constexpr const char* KEY_VERSION_APP_STORE = "versionNumberAppStore";
    static constexpr const char* KEY_BUILD_APP_STORE = "bandleNumberAppStore";
    static constexpr const char* KEY_SHOW_INFO_PANEL_IN_TEST_MODE = "showInfoPanelInTestMode";

    engine::Ref<ApplicationBuildSettingsScript> applicationBuildSettingsScriptRef;
    engine::Ref<GameManagerScript> gameManagerScriptRef;

    void Awake() override;
    void OnDestroy() override;

    // Registers the handler once and requests a fetch.
    void CollectDataFromRemoteConfig();
    void ApplyRemoteConfigSettings(const engine::RemoteConfigResponse& response);
    void unfetchRemoteConfigsSettings();

private:
    void FindManagers();
};
