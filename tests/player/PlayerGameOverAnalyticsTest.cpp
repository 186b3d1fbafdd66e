#include "PlayerFixture.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/Services.h"

namespace {

class PlayerGameOverAnalyticsTest : public PlayerFixture {
protected:
    engine::ScopedService<engine::AnalyticsService, engine::FakeAnalyticsService> analytics;
};

// The wreck's position goes out as "x, y" in the default number form.
TEST_F(PlayerGameOverAnalyticsTest, TheDeathReportsWhereTheVehicleStood)
{
    Build();
    gameManager->isAnalyticsEnabled = true;
    Frames(1);
    vehicle->GetTransform().SetPosition({1.5f, -2.0f, 0.0f});
    player->StartDeadMode();
    player->StartDeadMode();
    ASSERT_EQ(analytics->events.size(), 2u); // the level start, then one game over
    EXPECT_EQ(analytics->events[1].name, "Game Over");
    EXPECT_EQ(analytics->events[1].parameters.back(),
              (engine::AnalyticsParameter{"Player Position", std::string("1.5, -2")}));
}

} // namespace
