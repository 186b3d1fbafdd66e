/*
 * Builds the scene that the ad tests run in, with the ad service replaced by a fake that records
 * requests and is answered by the test. The constructor prepares network state, settings and
 * canvas; the ad components come later, through CreateFrontEnd or CreateReadyFrontEnd, so a test
 * can change settings or connectivity in between.
 */
#pragma once
#include "BuildSettingsForTests.h"
#include "SceneFixture.h"
#include "platform/app/Log.h"
#include "platform/app/Network.h"
#include "platform/scene/GameObject.h"
#include "platform/services/FakeAdService.h"
#include "platform/services/Services.h"
#include "platform/ui/TextLabel.h"
#include "services/AdsManagerScript.h"
#include "services/BannerAdsScript.h"
#include "services/InterstitialAdsScript.h"
#include "services/RewardedAdsScript.h"
#include "ui/CanvasUI_Script.h"

// A scene with the ad front end over the fake ad service, a bare user-interface controller
// with the network-info panel and the diagnostic label, and every ad kind switched on.
class AdsFixture : public SceneFixture {
protected:
    AdsFixture()
    {
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::Reachable);
        // These counters and the flag are static and outlive a test, so they are reset here;
        // otherwise one test's failed loads would count in the next.
        InterstitialAdsScript::interstitialAdLoadingAttemptsCounter = 0;
        BannerAdsScript::bannerAdLoadingAttemptsCounter = 0;
        BannerAdsScript::isBannerAdLoaded = false;
        settings = AddBuildSettingsForTests(*runtime);
        settings->isAdEnabled = settings->isInterstitialAdInUse = true;
        settings->isRewardedAdsInUse = settings->isBannerAdsInUse = true;
        settings->androidGameId = "1234567";
        settings->iOSGameId = "7654321";
        engine::GameObject* canvasObject = runtime->CreateGameObject("Canvas UI");
        // Switched off before the controller is added, and left off, so the canvas serves as a
        // holder of fields and panels.
        canvasObject->SetActive(false);
        canvas = canvasObject->AddComponent<CanvasUI_Script>();
        canvas->networkInfoMenuPanel = runtime->CreateGameObject("Network Info Menu Panel");
        canvas->networkInfoMenuPanel->SetActive(false);
        canvas->DebugText_Label = runtime->CreateGameObject("DebugText")->AddComponent<engine::TextLabel>();
    }
    // The override is global too; clearing it keeps a test's offline setting from reaching later
    // tests.
    ~AdsFixture() override { engine::Network::SetReachabilityOverride(std::nullopt); }

    // Creates the front end; its creation initialises the ad service.
    void CreateFrontEnd()
    {
        engine::GameObject* object = runtime->CreateGameObject("Ads Manager");
        // Kept inactive until all four components are attached, so that they find each other when
        // activation starts them.
        object->SetActive(false);
        interstitial = object->AddComponent<InterstitialAdsScript>();
        rewarded = object->AddComponent<RewardedAdsScript>();
        banner = object->AddComponent<BannerAdsScript>();
        manager = object->AddComponent<AdsManagerScript>();
        object->SetActive(true);
    }
    // Creates the front end and answers its initialisation and first loads.
    void CreateReadyFrontEnd()
    {
        CreateFrontEnd();
        // Must come first: the loads answered below are requested only once initialisation has
        // completed.
        ads->CompleteInitialization();
        ads->CompleteLoad("Android_Interstitial");
        ads->CompleteLoad("Android_Rewarded");
        ads->CompleteBannerLoad();
        // Drops the start-up requests, so a test counts only those it causes itself.
        ads->loads.clear();
        ads->bannerLoads.clear();
    }

    // As a member it is constructed before the constructor's body runs, so the fake is in place
    // before the scene objects are created.
    engine::ScopedService<engine::AdService, engine::FakeAdService> ads;
    engine::LogCapture log;
    ApplicationBuildSettingsScript* settings;
    CanvasUI_Script* canvas;
    // These four stay null until CreateFrontEnd has run.
    InterstitialAdsScript* interstitial = nullptr;
    RewardedAdsScript* rewarded = nullptr;
    BannerAdsScript* banner = nullptr;
    AdsManagerScript* manager = nullptr;
};
