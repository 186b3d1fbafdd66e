// The panels' background cards draw whole: across a card, away from its rounded rim, a row
// of pixels runs smoothly, without the jump of a seam.
#include "UiFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/PixelImage.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace {

constexpr const char* PANEL_ART = "_UI_Menu_Panels/Panel ";
// Beyond what the card's own shading and the 6 % of scene showing through it make.
constexpr int MAX_STEP = 40;
// How far the rim and its rivets reach into a card, in reference pixels.
constexpr float RIM = 60.0f;

class PanelArtTest : public UiFixture {
public:
    static int Brightness(const engine::PixelImage& image, int x, int y)
    {
        auto p = image.GetPixel(x, y);
        return p[0] + p[1] + p[2];
    }
    // The first place in rows at a third and two thirds of the card where the colour jumps.
    static std::string Seam(const engine::PixelImage& image, const engine::ScreenRect& card)
    {
        // Clear of the rim and its rivets.
        const float margin = std::max(card.width * 0.06f, RIM * static_cast<float>(image.height) / 1080.0f);
        const int left = static_cast<int>(card.x + margin);
        const int right = static_cast<int>(card.x + card.width - margin);
        for (float at : {1.0f / 3.0f, 2.0f / 3.0f}) {
            const int y = image.height - 1 - static_cast<int>(card.y + card.height * at);
            for (int x = left + 1; x < right; ++x)
                if (std::abs(Brightness(image, x, y) - Brightness(image, x - 1, y)) > MAX_STEP * 3)
                    return "row " + std::to_string(y) + " at x " + std::to_string(x);
        }
        return "";
    }
    engine::GameObject& CanvasObject() const { return *runtime->Find("Canvas UI", true); }
    static void HideChildren(engine::GameObject& parent)
    {
        const engine::Transform& t = parent.GetTransform();
        for (int i = 0; i < t.GetChildCount(); ++i) t.GetChild(i)->GetGameObject().SetActive(false);
    }
    // Only the card itself on the screen: its panel and the panel's ancestors shown, its
    // content and every other panel hidden.
    void ShowCardAlone(engine::GameObject& card)
    {
        HideChildren(CanvasObject());
        // Animations would scale the card or hide it again.
        for (engine::Transform* t = &card.GetTransform(); t; t = t->GetParent()) {
            t->GetGameObject().SetActive(true);
            if (auto* animator = t->GetGameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
        }
        HideChildren(card);
        Frames(1);
    }
};

TEST_F(PanelArtTest, EveryPanelCardDrawsWithoutASeam)
{
    StartScene("0");
    std::vector<engine::Image*> cards;
    for (engine::Image* image : CanvasObject().GetComponentsInChildren<engine::Image>(true))
        if (image->sprite.path.find(PANEL_ART) != std::string::npos) cards.push_back(image);
    ASSERT_GE(cards.size(), 8u);
    // One backend per screen, so that each keeps its rasterised sprites.
    const std::pair<int, int> screens[] = {{1920, 1080}, {1280, 720}};
    std::vector<std::shared_ptr<engine::OffscreenBackend>> backends;
    for (auto [width, height] : screens) backends.push_back(std::make_shared<engine::OffscreenBackend>(width, height));
    for (engine::Image* card : cards) {
        ShowCardAlone(card->GetGameObject());
        for (size_t i = 0; i < backends.size(); ++i) {
            auto [width, height] = screens[i];
            SetScreen(width, height);
            // Only this frame is drawn.
            runtime->GetSystem<engine::RenderSystem>().SetBackend(backends[i]);
            Frames(1);
            runtime->GetSystem<engine::RenderSystem>().SetBackend(nullptr);
            std::optional<engine::PixelImage> shot = backends[i]->ReadPixels();
            ASSERT_TRUE(shot);
            const engine::GameObject& o = card->GetGameObject();
            if (const char* folder = std::getenv("TANKRAID_SCREENSHOTS"))
                shot->SavePng(std::filesystem::path(folder) / ("card-" + o.GetTransform().GetParent()->GetGameObject().name + "-" +
                                                               o.name + "-" + std::to_string(width) + ".png"));
            EXPECT_EQ(Seam(*shot, o.GetComponent<engine::UIRect>()->GetScreenRect()), "")
                << o.GetTransform().GetParent()->GetGameObject().name << "/" << o.name << " (" << card->sprite.path
                << ") at " << width << "x" << height;
        }
    }
}

} // namespace
