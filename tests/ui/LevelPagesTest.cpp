// The level-selection pages: one per episode, paging both ways with wrap-around, and the
// icons' numbers, status marks and clicks.
#include "UiFixture.h"
#include "platform/app/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/LevelIconButtonScript.h"

namespace {

// Drives the level pages through taps, from the start menu and from the pause panel, and reads
// back which page is on, what its icons show and which scene gets selected. Object paths are built
// from an episode and an icon position, both counted from 1, while the arrays in the game count
// from 0. The tests that set level statuses do so before opening the pages, and every page turn is
// followed by a wait before the result is read.
class LevelPagesTest : public UiFixture {
protected:
    // Needs scene 0 with its start menu up; the test that starts from a paused level taps the
    // pause panel's button instead.
    void OpenPages()
    {
        Seconds(0.5f);
        Tap("Start Menu Panel/Button Open Levels Menu");
        AfterBlocker();
    }
    // With a number, Page only builds the path of an episode's page; the overload that takes a
    // button name turns the page.
    std::string Page(int episode) const { return "Levels Menus Container/Levels Menu Episode " + std::to_string(episode); }
    // Position counts within the episode, ten levels to each: level 37 is Icon(4, 7), since 3 * 10
    // + 7 = 37.
    std::string Icon(int episode, int position) const
    {
        return Page(episode) + "/Icons/Level Icon " + std::to_string(position);
    }
    void Page(const char* button)
    {
        Tap(std::string("Levels Menus Container/Levels Menus Panel/") + button);
        AfterBlocker();
    }
    // The index starts at 0, so index 9 is reported as page 10.
    int ShownPage() const { return Ui().ActiveLevelsMenuIndex() + 1; }
};

TEST_F(LevelPagesTest, PagesTurnBothWaysAndWrapAround)
{
    StartScene("0");
    OpenPages();
    ASSERT_EQ(ShownPage(), 1);
    // The open pages take the pause control from the player; the end of this test checks that
    // closing gives it back.
    EXPECT_FALSE(Ui().isAllowedToChangePauseStatusByPlayer);
    Page("Button Navigate Previous Level Menu");
    EXPECT_EQ(ShownPage(), 10) << "back from the first page to the last";
    EXPECT_FALSE(Shown(Page(1))) << "the page left is hidden half a second later";
    Page("Button Navigate Next Level Menu");
    EXPECT_EQ(ShownPage(), 1) << "on from the last page to the first";
    for (int expected = 2; expected <= 4; ++expected) {
        Page("Button Navigate Next Level Menu");
        EXPECT_EQ(ShownPage(), expected);
    }
    EXPECT_EQ(Ui(Icon(4, 7)).GetComponent<LevelIconButtonScript>()->GetLevelNumber(), 37);
    EXPECT_EQ(Ui(Icon(4, 7) + "/Level Number").GetComponent<engine::TextLabel>()->text, "37");

    Tap("Levels Menus Container/Levels Menus Panel/Button Navigate Back From Levels Menu");
    // The two waits bracket the closing time: still shown after 0.9 s, gone after 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(Shown("Levels Menus Container"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("Levels Menus Container"));
    EXPECT_TRUE(Ui().isAllowedToChangePauseStatusByPlayer);
}

TEST_F(LevelPagesTest, IconsShowLocksAwardsAndRefuseWhenLocked)
{
    StartScene("0");
    GameManagerScript& gm = Gm();
    // The index is the level number minus 1. As the checks below show, 3 means all three awards, 1
    // means one award, and 4 means open with none earned. Level 4 is left as it was and must come
    // out locked.
    gm.levelsStatusArray[0] = 3;
    gm.levelsStatusArray[1] = 1;
    gm.levelsStatusArray[2] = 4;
    OpenPages();
    auto mark = [&](int position, int award) {
        return Ui(Icon(1, position) + "/Award " + std::to_string(award)).GetComponent<engine::Image>();
    };
    // Colours are compared exactly, so the 0 to 255 values are written as fractions of 255.
    const engine::Color earned{1.0f, 1.0f, 225.0f / 255.0f, 1.0f};
    const engine::Color unearned{10.0f / 255.0f, 10.0f / 255.0f, 10.0f / 255.0f, 100.0f / 255.0f};
    for (int a = 1; a <= 3; ++a) EXPECT_EQ(mark(1, a)->color, earned);
    EXPECT_EQ(mark(2, 1)->color, earned);
    EXPECT_EQ(mark(2, 2)->color, unearned);
    EXPECT_EQ(mark(3, 1)->color, unearned);
    EXPECT_FALSE(Shown(Icon(1, 3) + "/Locker"));
    EXPECT_TRUE(Shown(Icon(1, 4) + "/Locker"));
    EXPECT_FALSE(Shown(Icon(1, 4) + "/Award 1"));
    EXPECT_FALSE(Ui(Icon(1, 4)).GetComponent<engine::Button>()->interactable);

    Tap(Icon(1, 4));
    // A load that the tap had wrongly started would show by now; an open level, tapped below,
    // changes the selected scene without any such wait.
    Seconds(1.5f);
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "0") << "a locked level does not load";
    EXPECT_FALSE(LoadingManagerScript::Instance->_isLoading);

    Tap(Icon(1, 3));
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "3");
    EXPECT_TRUE(SoundPlays("FX UI - Button - Default"));
}

TEST_F(LevelPagesTest, TheLevelBeingPlayedShowsTheFaceAndOnlyClosesThePages)
{
    StartScene("12");
    Seconds(2.5f);
    // Index 11 is level 12, the one being played: episode 2, position 2, as 12 - 10 = 2.
    Gm().levelsStatusArray[11] = 4;
    Tap("Level UI Panel/Button Pause");
    AfterBlocker();
    Tap("Pause Menu Panel/Buttons Panel Pause/Button Open Levels Menu");
    AfterBlocker();
    EXPECT_EQ(ShownPage(), 2) << "the pages open on the episode being played";
    EXPECT_TRUE(Shown(Icon(2, 2) + "/Player Face"));
    EXPECT_FALSE(Shown(Icon(2, 2) + "/Level Number"));
    EXPECT_FALSE(Shown(Icon(2, 3) + "/Player Face"));
    Tap(Icon(2, 2));
    Seconds(1.1f);
    EXPECT_FALSE(Shown("Levels Menus Container"));
    EXPECT_EQ(GameManagerScript::staticSelectedCurrentScene, "12");
    EXPECT_TRUE(Shown("Pause Menu Panel")) << "back on the pause panel";
}

TEST_F(LevelPagesTest, AnEpisodeBeyondThePagesOpensTheFirstAndSaysSo)
{
    StartScene("0");
    // There are ten pages, so 11 is the first episode without one. Setting it directly spares
    // loading a level for it.
    Gm().currentEpisodeNr = 11;
    // The capture has to exist before the call that logs the error.
    engine::LogCapture log;
    Ui().OpenLevelsMenu();
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wnioskowano otwarcie Episode 11 nie istniejący w arrayOfLevelsMenu"));
}

} // namespace

namespace {

// Closing shrinks the page's grid; its frame and arrows go with it, and are whole at the next opening.
TEST_F(LevelPagesTest, TheFrameAndArrowsCloseTogetherWithTheGrid)
{
    StartScene("0");
    OpenPages();
    auto scale = [&](const std::string& path) { return Ui(path).GetTransform().GetLocalScale().x; };
    const std::string panel = "Levels Menus Container/Levels Menus Panel/";
    const std::string parts[] = {"Card", "Button Navigate Previous Level Menu", "Button Navigate Back From Levels Menu",
                                 "Button Navigate Next Level Menu"};
    Tap(panel + "Button Navigate Back From Levels Menu");
    // A quarter of a second falls in the middle of the closing, when the scales differ from both 1
    // and their end value.
    Seconds(0.25f);
    const float grid = scale(Page(1));
    // Without this guard, parts that never moved would match a grid still at full size.
    ASSERT_LT(grid, 0.8f) << "the grid is shrinking";
    for (const std::string& part : parts) EXPECT_NEAR(scale(panel + part), grid, 0.05f) << part;
    Seconds(1.0f);
    ASSERT_FALSE(Shown("Levels Menus Container"));
    OpenPages();
    // The scale left by the closing must not carry over into the second opening.
    for (const std::string& part : parts) EXPECT_FLOAT_EQ(scale(panel + part), 1.0f) << part;
}

} // namespace
