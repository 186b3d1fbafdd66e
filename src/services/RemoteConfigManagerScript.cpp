/*
 * Copies store version numbers, or in test mode one notice flag, from the remote configuration
 * service into two scene components. A request finds those components, registers a handler keyed
 * by this object and starts a fetch; the response then comes back through that handler, which
 * reads the values by key. The handler holds a plain pointer to this object, so it must be removed
 * before the object goes.
 */
#include "services/RemoteConfigManagerScript.h"

#include "core/ApplicationBuildSettingsScript.h"
#include "core/GameManagerScript.h"
#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/Services.h"

ENGINE_REGISTER_COMPONENT(RemoteConfigManagerScript);

using engine::RemoteConfigService;
using engine::Services;

void RemoteConfigManagerScript::Awake() { FindManagers(); }

void RemoteConfigManagerScript::OnDestroy() { unfetchRemoteConfigsSettings(); }

// The game manager asks for the fetch from its own creation, which may come before this one's.
void RemoteConfigManagerScript::FindManagers()
{
    // Only empty references are looked up, so repeated calls keep what was found or assigned
    // earlier.
    if (!applicationBuildSettingsScriptRef)
        applicationBuildSettingsScriptRef = GetRuntime().FindObjectOfType<ApplicationBuildSettingsScript>();
    if (!gameManagerScriptRef) gameManagerScriptRef = GetRuntime().FindObjectOfType<GameManagerScript>();
}

void RemoteConfigManagerScript::CollectDataFromRemoteConfig()
{
    FindManagers();
    RemoteConfigService& config = Services::Get<RemoteConfigService>();
    // Removing before adding keeps repeated requests from stacking handlers for the same object.
    config.RemoveFetchCompletedHandler(this);
    config.AddFetchCompletedHandler(this, [this](const engine::RemoteConfigResponse& response) {
        ApplyRemoteConfigSettings(response);
    });
    // The fetch starts after the handler is in place, so even an immediate answer reaches it.
    config.FetchConfigs();
}

void RemoteConfigManagerScript::unfetchRemoteConfigsSettings()
{
    Services::Get<RemoteConfigService>().RemoveFetchCompletedHandler(this);
}

void RemoteConfigManagerScript::ApplyRemoteConfigSettings(const engine::RemoteConfigResponse& response)
{
    // A failed fetch leaves the values as they were and is not reported as fetched.
    const bool fetched = response.success;
    ApplicationBuildSettingsScript* settings = applicationBuildSettingsScriptRef.Get();
    GameManagerScript* manager = gameManagerScriptRef.Get();
    if (!settings) return;
    const RemoteConfigService& config = Services::Get<RemoteConfigService>();
    // Test mode needs only the settings, so it is handled before the manager is checked, and the
    // store versions stay untouched.
    if (settings->isRemoteConfigInTestMode) {
        settings->showInfoPanelInTestMode = config.GetBool(KEY_SHOW_INFO_PANEL_IN_TEST_MODE, false);
        return;
    }
    if (!manager) return;
    // Only the fields of the build's own store are written; the other store's pair keeps its
    // values.
    switch (settings->usedPlatformType) {
    case platformUsedEnum::ANDROID:
        manager->versionNumberPlayStore = config.GetString(KEY_VERSION_PLAY_STORE, "");
        manager->bandleNumberPlayStore = config.GetInt(KEY_BUILD_PLAY_STORE, 0);
        if (fetched) engine::Log::Message("Remote Config fetched: versionNumberPlayStore = " + manager->versionNumberPlayStore +
            ", bandleNumberPlayStore = " + std::to_string(manager->bandleNumberPlayStore));
        break;
    case platformUsedEnum::iOS:
        manager->versionNumberAppStore = config.GetString(KEY_VERSION_APP_STORE, "");
        manager->bandleNumberAppStore = config.GetInt(KEY_BUILD_APP_STORE, 0);
        if (fetched) engine::Log::Message("Remote Config fetched: versionNumberAppStore = " + manager->versionNumberAppStore +
            ", bandleNumberAppStore = " + std::to_string(manager->bandleNumberAppStore));
        break;
    }
}
