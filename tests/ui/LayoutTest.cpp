// Every panel fits the screens of phones and desktops: its buttons lie on the screen, keep
// a thumb-sized hit area and do not overlap each other.
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace {

struct Screen {
    int width, height;
};
// The shapes run from 4:3 (1440x1080) through 16:9 to 21:9 (2520x1080). 1280x720 is the only one
// with another height, so it alone tests the scaling.
const Screen SCREENS[] = {{1920, 1080}, {2340, 1080}, {2520, 1080}, {1440, 1080}, {1280, 720}};
// About 9 mm on a phone, in reference pixels.
constexpr float MIN_HIT_AREA = 110.0f;

class LayoutTest : public UiFixture {
public:
    // Returns void because the ASSERT inside leaves the function on failure. That ends only this
    // panel's check; the caller goes on with the next.
    void CheckPanel(const std::string& panelPath, const Screen& s)
    {
        // One frame lets the layout take in a screen size that has just changed.
        Frames(1);
        std::string where = panelPath + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
        // Sizes follow the height alone: at 720 the scale is 0.667 and the smallest side allowed
        // is about 72.8 pixels, at 1080 it is 109.5.
        float scale = static_cast<float>(s.height) / 1080.0f;
        engine::ScreenRect screen{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
        std::vector<engine::Button*> buttons = Ui(panelPath).GetComponentsInChildren<engine::Button>();
        // A panel without buttons would otherwise pass, since the loop below would check nothing.
        ASSERT_FALSE(buttons.empty()) << where;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const engine::GameObject& b = buttons[i]->GetGameObject();
            const engine::ScreenRect& r = b.GetComponent<engine::UIRect>()->GetScreenRect();
            EXPECT_TRUE(Inside(r, screen)) << b.name << " leaves the screen, " << where;
            EXPECT_GE(std::min(r.width, r.height), MIN_HIT_AREA * scale - 0.5f) << b.name << ", " << where;
            // Starting behind i compares each pair once and never a button with itself.
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::GameObject& o = buttons[j]->GetGameObject();
                EXPECT_FALSE(Overlap(r, o.GetComponent<engine::UIRect>()->GetScreenRect()))
                    << b.name << " and " << o.name << ", " << where;
            }
        }
        for (engine::TextLabel* label : Ui(panelPath).GetComponentsInChildren<engine::TextLabel>())
            EXPECT_TRUE(Inside(label->GetGameObject().GetComponent<engine::UIRect>()->GetScreenRect(), screen))
                << label->GetGameObject().name << " '" << label->text << "', " << where;
    }
    // Half a pixel of slack on each side absorbs rounding: a right edge at 1920.4 still fits a
    // 1920 screen, one at 1920.6 does not.
    static bool Inside(const engine::ScreenRect& r, const engine::ScreenRect& s)
    {
        return r.x >= s.x - 0.5f && r.y >= s.y - 0.5f && r.x + r.width <= s.x + s.width + 0.5f &&
               r.y + r.height <= s.y + s.height + 0.5f;
    }
    // Touching edges and up to half a pixel of shared space do not count. With a spanning 0 to
    // 100, b may start at 99.5 but not at 99.
    static bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b)
    {
        return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height &&
               b.y + 0.5f < a.y + a.height;
    }
};

TEST_F(LayoutTest, MenuPanelsFitEveryScreen)
{
    StartScene("0");
    for (const Screen& s : SCREENS) {
        SetScreen(s.width, s.height);
        CheckPanel("Start Menu Panel", s);
        for (const char* panel : {"Info Menu Panel", "Quit Menu Panel", "Levels Menus Container"}) {
            Ui(panel).SetActive(true);
            if (std::string(panel) == "Levels Menus Container") Ui().OpenLevelsMenu();
            Seconds(0.4f);  // dialogs pop in
            CheckPanel(panel, s);
            // Hidden again so that each panel is opened afresh for the next screen size.
            Ui(panel).SetActive(false);
        }
    }
}

TEST_F(LayoutTest, PauseAndSettingsFitEveryScreen)
{
    StartScene("1");
    Seconds(2.5f);
    Ui().ActivatePauseLevel(false);
    // The settings lie under the pause panel, so the check on that panel takes in their buttons
    // too.
    Ui().ManageSettings();
    Seconds(0.5f);
    for (const Screen& s : SCREENS) {
        SetScreen(s.width, s.height);
        CheckPanel("Pause Menu Panel", s);
    }
}

} // namespace
