// Every screen a player meets, on phones and desktops of every shape and with a notch: the
// texts fit their boxes, and the buttons lie inside the safe area with a thumb-sized hit
// area. TANKRAID_SCREENSHOTS=DIR also writes each screen there as a picture.
#include <SDL_ttf.h>

#include <cstdlib>
#include <functional>

#include "UiFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextImage.h"
#include "platform/ui/TextLabel.h"
#include "platform/assets/Resources.h"
#include "services/AdsHouseAdPresenter.h"
#include "services/AdsHouseCardScript.h"

namespace {

// Checks the layout of every screen in a table against every shape in a second table. For each
// screen a test starts its scene, lets the screen's function open it, waits for the animations and
// hands over to the check, which resizes the running scene from shape to shape. The screen is
// therefore opened once, and its state carries over between shapes. Buttons are held to the safe
// area and a minimum size, while texts are rendered with their real font and measured against
// their boxes.
struct Shape {
    const char* name;
    int width, height;
    // Insets of a notch and a home bar, in screen pixels: left, bottom, right.
    int left = 0, bottom = 0, right = 0;
};
const Shape SHAPES[] = {{"16x9", 1920, 1080}, {"16x9-small", 1280, 720}, {"19.5x9-notch", 2340, 1080, 110, 60, 110},
                        {"21x9", 2520, 1080}, {"4x3", 1024, 768}};
// About 9 mm on a phone, in reference pixels.
constexpr float MIN_HIT_AREA = 110.0f;
// A line of text is a little taller than its font size.
constexpr float LINE_SLACK = 1.25f;

// The name serves three purposes: failure messages, picture file names and, with its hyphens
// replaced, the test name.
struct Screen {
    const char* name;
    const char* scene;
    // Takes the fixture as an argument because the table is built before any fixture exists.
    std::function<void(UiFixture&)> open;
};
// GoogleTest finds this overload by argument lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class ScreenShapesTest : public UiFixture {
public:
    void Check(const Screen& screen)
    {
        for (const Shape& shape : SHAPES) {
            // Rectangles start at the lower left. For the notch shape this gives x 110, y 60,
            // width 2340 - 110 - 110 = 2120 and height 1080 - 60 = 1020.
            const engine::ScreenRect safe{float(shape.left), float(shape.bottom),
                                          float(shape.width - shape.left - shape.right), float(shape.height - shape.bottom)};
            // Input and rendering each get the screen size, so both must be told before the frame
            // below. That frame lays the canvas out again; without it the rectangles would still
            // belong to the previous shape.
            Input().SetScreen({shape.width, shape.height, 1.0f, safe});
            runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({shape.width, shape.height});
            Frames(1);
            const std::string where = std::string(screen.name) + " at " + shape.name;
            // Reference pixels scale with the height alone. At 720 the factor is 0.667, so a
            // button needs 110 * 0.667 - 0.5, about 72.8 pixels, on its shorter side.
            const float scale = float(shape.height) / 1080.0f;
            for (engine::Button* b : runtime->FindObjectsOfType<engine::Button>()) {
                const engine::ScreenRect& r = b->GetGameObject().GetComponent<engine::UIRect>()->GetScreenRect();
                EXPECT_TRUE(Inside(r, safe)) << b->GetGameObject().name << " leaves the safe area, " << where;
                EXPECT_GE(std::min(r.width, r.height), MIN_HIT_AREA * scale - 0.5f) << b->GetGameObject().name << ", " << where;
            }
            for (engine::TextLabel* label : runtime->FindObjectsOfType<engine::TextLabel>()) {
                // Empty or fully transparent labels show nothing, so their boxes do not matter.
                if (label->text.empty() || label->GetDrawColor().a <= 0.0f) continue;
                const engine::ScreenRect& r = label->GetGameObject().GetComponent<engine::UIRect>()->GetScreenRect();
                // The font size is in the label's own units; the vertical scale of its whole
                // parent chain turns it into screen pixels, rounded because the font is requested
                // in whole pixels.
                const int pixels = static_cast<int>(std::lround(float(label->fontSize) * label->GetTransform().GetLossyScale().y));
                TTF_Font* font = engine::FontLibrary::Get(label->bold, pixels);
                // A failed ASSERT leaves this method at once, so the remaining shapes of the
                // screen go unchecked; a failed EXPECT lets the loop go on.
                ASSERT_TRUE(font);
                // Zero means no wrapping, so a wrapped label in a box narrower than one pixel must
                // still pass at least 1.
                auto image = engine::TextImage::Render(font, label->text, label->wrap ? std::max(1, int(r.width)) : 0);
                ASSERT_TRUE(image);
                // A box 40 pixels high accepts a text of up to 40 * 1.25 + 1 = 51 pixels, while
                // the width gets only the one pixel for rounding.
                EXPECT_TRUE(image->GetWidth() <= r.width + 1.0f && image->GetHeight() <= r.height * LINE_SLACK + 1.0f)
                    << "'" << label->text << "' (" << label->GetGameObject().name << ") is " << image->GetWidth() << "x"
                    << image->GetHeight() << " in a box of " << r.width << "x" << r.height << ", " << where;
                // Texts may reach under the notch, unlike buttons, but not past the edge of the
                // screen.
                EXPECT_TRUE(Inside(r, {0, 0, float(shape.width), float(shape.height)}))
                    << "'" << label->text << "' leaves the screen, " << where;
            }
            if (const char* folder = std::getenv("TANKRAID_SCREENSHOTS")) {
                auto backend = std::make_shared<engine::OffscreenBackend>(shape.width, shape.height);
                // The backend is attached for a single frame and taken off again, so the checks of
                // the next shape run without drawing.
                runtime->GetSystem<engine::RenderSystem>().SetBackend(backend);
                Frames(1);
                runtime->GetSystem<engine::RenderSystem>().SetBackend(nullptr);
                backend->SaveScreenshot(std::filesystem::path(folder) / (std::string(screen.name) + "-" + shape.name + ".png"));
            }
        }
    }
    // Half a pixel of tolerance on each side absorbs the rounding of scaled layouts.
    static bool Inside(const engine::ScreenRect& r, const engine::ScreenRect& s)
    {
        return r.x >= s.x - 0.5f && r.y >= s.y - 0.5f && r.x + r.width <= s.x + s.width + 0.5f &&
               r.y + r.height <= s.y + s.height + 0.5f;
    }
};

// The second base supplies GetParam; the screen itself stays out of the shared fixture.
class EveryScreen : public ScreenShapesTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(EveryScreen, FitsEveryShape)
{
    const Screen& screen = GetParam();
    StartScene(screen.scene);
    if (std::string(screen.scene) != "0") Seconds(2.1f);  // a level may be paused after 2 s
    screen.open(*this);
    Seconds(1.0f);  // panels animate in, points count up
    Check(screen);
}

void Show(UiFixture& f, const std::string& path) { f.Ui(path).SetActive(true); }

// The desktop ad service's pictures, as its presenter puts them up.
engine::GameObject& Instantiate(const char* path)
{
    const engine::GameObject* original = engine::Resources::LoadTemplate(path);
    // Thrown because ASSERT works only in functions returning void; GoogleTest reports the
    // exception as a failure of the test.
    if (!original) throw std::runtime_error(std::string("no template ") + path);
    // Uses the current runtime, so this may run only after a scene has started, as it does inside
    // the open functions.
    return *engine::Runtime::Current().Instantiate(*original);
}
// The index counts from zero, so "ad-card-1" passes 0. Values are captured by copy because the
// returned function outlives this call. With isPlayNowPressed set, the index is ignored.
std::function<void(UiFixture&)> AdCard(int creative, bool isPlayNowPressed = false)
{
    return [creative, isPlayNowPressed](UiFixture& f) {
        auto* card = Instantiate(AdsHouseAdPresenter::CARD_TEMPLATE).GetComponent<AdsHouseCardScript>();
        card->Begin(engine::AdFormat::Rewarded, 10.0, [](bool) {});
        // The call to action marks the creative that the card chose itself.
        if (isPlayNowPressed) return card->PressPlayNow();
        // Leaves just the creative with the given index active, whichever one the card picked; an
        // index outside the array would hide them all.
        for (size_t i = 0; i < card->arrayOfCreatives.size(); ++i)
            card->arrayOfCreatives[i]->SetActive(static_cast<int>(i) == creative);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EveryScreen,
    ::testing::Values(
        Screen{"start-menu", "0", [](UiFixture&) {}},
        Screen{"level-page", "0", [](UiFixture& f) { f.Ui().OpenLevelsMenu(); }},
        Screen{"info", "0", [](UiFixture& f) { f.Ui().OpenInfoMenuPanel(); }},
        Screen{"quit", "0", [](UiFixture& f) { f.Ui().OpenQuitMenuPanel(); }},
        Screen{"ads-bonus", "0", [](UiFixture& f) { f.Ui().OpenAdsBonusMenuPanel(); }},
        Screen{"ads-bonus-progress", "0",
               [](UiFixture& f) {
                   f.Ui().OpenAdsBonusMenuPanel();
                   // Set by hand, so that the progress shows without any ad being watched.
                   f.Ui().bonusAdsCounter = 3;
                   f.Ui().UpdateBonusAdsProgressIndicator(6, 3);
               }},
        Screen{"update-notice", "0", [](UiFixture& f) { Show(f, "Info Update Game Menu Panel"); }},
        Screen{"rating", "0", [](UiFixture& f) { f.Ui().DisplayRateGameGPSPanel(); }},
        Screen{"hud", "1", [](UiFixture&) {}},
        Screen{"pause", "1", [](UiFixture& f) { f.Ui().ActivatePauseLevel(false); }},
        Screen{"settings", "1",
               [](UiFixture& f) {
                   // The settings panel is a child of the pause panel, so the pause has to come
                   // first.
                   f.Ui().ActivatePauseLevel(false);
                   f.Ui().ManageSettings();
               }},
        Screen{"result", "1",
               [](UiFixture& f) {
                   // The points are in place before the panel opens, so that its labels are
                   // measured with several digits.
                   f.Gm().levelPointsAmount = 95;
                   f.Gm().totalPointsAmount = 1234;
                   f.Gm().isResultImproved = true;
                   f.Ui().ActivateSuccededLevelPanel(true, 3);
               }},
        Screen{"game-over", "1", [](UiFixture& f) { f.Ui().ActivateFailedLevelMenuPanel(); }},
        Screen{"continue-offer", "1", [](UiFixture& f) { f.Ui().OpenContinueGameMenuPanel(); }},
        Screen{"reward-info", "1",
               [](UiFixture& f) {
                   f.Ui().bonusTypeUsed = "Z Bonus_Ads_06";
                   f.Ui().OpenRewardInfoMenuAndDisplayRequestedBonusInfo();
               }},
        Screen{"ad-notice", "1", [](UiFixture& f) { Show(f, "Network Info Menu Panel"); }},
        Screen{"ad-card-1", "1", AdCard(0)}, Screen{"ad-card-2", "1", AdCard(1)}, Screen{"ad-card-3", "1", AdCard(2)},
        Screen{"ad-card-4", "1", AdCard(3)}, Screen{"ad-card-5", "1", AdCard(4)},
        Screen{"ad-card-play-now", "1", AdCard(0, true)},
        Screen{"banner", "1",
               [](UiFixture& f) {
                   f.Ui().ActivatePauseLevel(false);
                   Instantiate(AdsHouseAdPresenter::BANNER_TEMPLATE);
               }}),
    [](const ::testing::TestParamInfo<Screen>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names: "ad-card-1"
        // becomes "ad_card_1".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
