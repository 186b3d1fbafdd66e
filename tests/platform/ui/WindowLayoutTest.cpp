/*
 * Drives a window through SDL's event queue and checks that canvas layout and keyboard input
 * follow it. Events pushed by Key() or caused by a resize are taken up by PollEvents() and passed
 * to the window's listener, which feeds the input system; only then does a frame run and the
 * canvas get laid out. Keys the window takes for its full-screen shortcuts do not reach the
 * listener, and keysSeen shows that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CanvasFixture.h"
#include "platform/render/WindowBackend.h"
#include "platform/ui/CanvasSystem.h"

using engine::ScreenRect;
using engine::WindowBackend;

namespace {

// A real (driverless) window feeding the input system, as the game's frame loop does,
// with an element anchored at the top-right corner of the canvas.
class WindowLayoutTest : public CanvasFixture {
protected:
    WindowLayoutTest()
    {
        window = std::make_shared<WindowBackend>(engine::WindowSettings{"Tank Raid", 640, 360, false});
        runtime->GetSystem<engine::RenderSystem>().SetBackend(window);
        // Presses and releases count alike, so one full keystroke that reaches the game adds 2.
        window->AddEventListener([this](const SDL_Event& e) {
            keysSeen += e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
            input.HandleEvent(e);
        });
        corner = Element("Corner", canvas, {-100, -50}, {100, 50});
        // With both anchors at {1, 1} the offset counts from the canvas's top-right corner: -100 +
        // 100 and -50 + 50 are 0, so the far edges meet the screen's at any scale.
        corner->anchorMin = corner->anchorMax = {1, 1};
    }
    ~WindowLayoutTest() override
    {
        // The runtime goes first because its render system was given this window as its backend.
        runtime.reset();
        window.reset();
    }
    // Events first, then a frame, as the frame loop does.
    void Frame()
    {
        window->PollEvents();
        Frames(1);
        runtime->GetSystem<engine::CanvasSystem>().Layout();
    }
    void Key(SDL_Scancode key, bool pressed, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        e.key.keysym.mod = mod;
        e.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
        Frame();
    }
    void ExpectCornerAtTopRight()
    {
        engine::PixelSize size = window->GetOutputSize();
        EXPECT_EQ(input.GetScreen().width, size.width);
        EXPECT_EQ(input.GetScreen().height, size.height);
        ScreenRect r = corner->GetScreenRect();
        EXPECT_NEAR(r.x + r.width, static_cast<float>(size.width), 0.5f);
        EXPECT_NEAR(r.y + r.height, static_cast<float>(size.height), 0.5f);
    }

    std::shared_ptr<WindowBackend> window;
    engine::UIRect* corner = nullptr;
    int keysSeen = 0;
};

TEST_F(WindowLayoutTest, ResizedWindowLaysTheCanvasOutAnew)
{
    Frame();
    ExpectCornerAtTopRight();
    for (auto [width, height] : {std::pair{900, 400}, std::pair{500, 500}}) {
        SDL_SetWindowSize(window->GetWindow(), width, height);
        Frame();
        EXPECT_EQ(window->GetOutputSize().width, width);
        ExpectCornerAtTopRight();
    }
}

TEST_F(WindowLayoutTest, ShortcutsSwitchFullScreenAndStayWithTheWindow)
{
    Frame();
    ASSERT_FALSE(window->IsFullscreen());
    Key(SDL_SCANCODE_F11, true);
    EXPECT_TRUE(window->IsFullscreen());
    ExpectCornerAtTopRight();
    Key(SDL_SCANCODE_F11, false);
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    EXPECT_FALSE(window->IsFullscreen());
    Key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    EXPECT_EQ(keysSeen, 0); // neither the presses nor their releases reach the game
    ExpectCornerAtTopRight();

    // Enter alone is the game's, and so is its release after Alt came down.
    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_FALSE(window->IsFullscreen());
    Key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    EXPECT_EQ(keysSeen, 2);
    EXPECT_FALSE(input.GetKeys().Held(SDL_SCANCODE_RETURN));
}

TEST_F(WindowLayoutTest, ShortcutsCanBeLeftToTheGame)
{
    // Only the two added false values set this window apart from the fixture's. Key() reaches it
    // because Frame() polls whatever the member holds, and its listener counts presses alone, so
    // one F11 press gives 1.
    window = std::make_shared<WindowBackend>(engine::WindowSettings{"Tank Raid", 640, 360, false, false, false});
    window->AddEventListener([this](const SDL_Event& e) { keysSeen += e.type == SDL_KEYDOWN; });
    Key(SDL_SCANCODE_F11, true);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(keysSeen, 1);
}

} // namespace
