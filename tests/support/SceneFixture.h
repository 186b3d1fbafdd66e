#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/scene/Runtime.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeNotificationService.h"
#include "platform/services/FakeRemoteConfigService.h"
#include "platform/services/FakeShareService.h"
#include "platform/services/Services.h"
#include "platform/time/VirtualClock.h"

// A runtime on a virtual clock at 60 frames per second, with data and cache folders of
// its own so that no test touches the player's saved game, and fakes of the services
// that would keep files or start programs (a test installs the real one where it wants it).
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture()
        : _folders(std::filesystem::temp_directory_path() /
                   ("tankraid-test-" + std::to_string(::getpid()) + "-" + std::to_string(_nextFolder++)))
    {
        engine::Application::SetPersistentDataPath(_folders / "data");
        engine::Application::SetTemporaryCachePath(_folders / "cache");
        auto clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
        virtualClock = clock.get();
        runtime = std::make_unique<engine::Runtime>(std::move(clock));
    }
    ~SceneFixture() override
    {
        runtime.reset();
        engine::Application::SetPersistentDataPath({});
        engine::Application::SetTemporaryCachePath({});
        std::error_code ignored;
        std::filesystem::remove_all(_folders, ignored);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime->Frame();
    }
    engine::VirtualClock* virtualClock;
    std::unique_ptr<engine::Runtime> runtime;

private:
    static inline int _nextFolder = 0;
    std::filesystem::path _folders;
    engine::ScopedService<engine::AnalyticsService, engine::FakeAnalyticsService> _analytics;
    engine::ScopedService<engine::NotificationService, engine::FakeNotificationService> _notifications;
    engine::ScopedService<engine::RemoteConfigService, engine::FakeRemoteConfigService> _remoteConfig;
    engine::ScopedService<engine::ShareService, engine::FakeShareService> _share;
};
