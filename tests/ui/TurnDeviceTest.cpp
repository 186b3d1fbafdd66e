// An upright screen: the card over a frozen game, and play going on once turned back.
#include "UiFixture.h"
#include "platform/time/Time.h"

namespace {

class TurnDeviceTest : public UiFixture {
protected:
    // The level runs 3 s first, so a test turns the screen in a game already under way.
    void SetUp() override
    {
        StartScene("1");
        Seconds(3.0f);
    }
    static constexpr const char* CARD = "Turn Device Card/Shade";
    // Find is told to include inactive objects, so a hidden card is still found; a missing card
    // also counts as not shown.
    bool CardShown() const
    {
        engine::GameObject* card = runtime->Find(CARD, true);
        return card && card->GetActiveInHierarchy();
    }
};

TEST_F(TurnDeviceTest, AnUprightScreenFreezesTheGameUnderTheCardUntilTurnedBack)
{
    EXPECT_FALSE(CardShown());
    SetScreen(1080, 1920);
    Frames(1);
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Read once the card is up; 120 more frames must leave exactly this value.
    const double frozenAt = engine::Time::GameTime();
    Seconds(2.0f);
    EXPECT_EQ(engine::Time::GameTime(), frozenAt);
    EXPECT_FALSE(Ui().isGamePaused) << "no pause panel: turning back is enough";

    SetScreen(2340, 1080);
    Frames(1);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TurnDeviceTest, APauseMeanwhileStaysAfterTurningBack)
{
    SetScreen(1080, 1920);
    Frames(1);
    // The lost focus pauses the game under the card. Turning back then removes only the card, so
    // the time scale stays at 0.
    runtime->BroadcastApplicationFocus(false);
    Frames(1);
    ASSERT_TRUE(Ui().isGamePaused);
    SetScreen(1920, 1080);
    Frames(1);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the pause panel still holds the game";
    EXPECT_TRUE(Shown("Pause Menu Panel"));
}

} // namespace
