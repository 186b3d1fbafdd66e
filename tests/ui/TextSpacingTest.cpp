// The texts on screen, as the panels hold them and as the game composes them: no doubled,
// leading or trailing spaces, but for the few texts whose spacing is part of their layout.
#include <set>

#include "UiFixture.h"
#include "platform/assets/Resources.h"
#include "platform/ui/TextLabel.h"
#include "services/AdsHouseAdPresenter.h"

namespace {

class TextSpacingTest : public UiFixture {
protected:
    void ExpectCleanTexts(const std::string& where) const
    {
        // The result headline and the ad-free figures space their numbers out on purpose.
        static const std::set<std::string> laidOut = {"=   0 h", "0 h  0 min"};
        for (const engine::TextLabel* label : runtime->FindObjectsOfType<engine::TextLabel>(true)) {
            const std::string& t = label->text;
            if (laidOut.contains(t) || t.starts_with("MISSION   ")) continue;
            const bool stray = t.find("  ") != std::string::npos || (!t.empty() && (t.front() == ' ' || t.back() == ' '));
            EXPECT_FALSE(stray) << where << ": \"" << t << "\" on " << label->GetGameObject().name;
        }
    }
};

TEST_F(TextSpacingTest, MenusLevelAndResultHoldNoStraySpaces)
{
    StartScene("0");
    Seconds(0.5f);
    // The house advertisements, which only the desktop ad service puts on the screen.
    for (const char* path : {AdsHouseAdPresenter::CARD_TEMPLATE, AdsHouseAdPresenter::BANNER_TEMPLATE}) {
        const engine::GameObject* original = engine::Resources::LoadTemplate(path);
        ASSERT_TRUE(original) << path;
        runtime->Instantiate(*original);
    }
    ExpectCleanTexts("start menu");
    StartScene("1");
    Seconds(2.5f);
    ExpectCleanTexts("level");
    Gm().collectedAwardsAmount = 1;
    Gm().gameStatus = gameStatusEnum::Succeded;
    Gm().SetGameElementsAccordinglyToGameStatus();
    Seconds(2.0f);
    ASSERT_TRUE(Shown("Succeded Menu Panel"));
    ExpectCleanTexts("result");
}

} // namespace
