#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/app/Log.h"

namespace {

// Writes what it is told about visibility into a shared journal.
class VisibilityProbe final : public engine::Component {
public:
    // Has to be set before the first frame, since both callbacks use it unchecked; the fixture's
    // Probe does so.
    std::vector<std::string>* journal = nullptr;
    bool throwOnVisible = false;
    void OnBecameVisible() override
    {
        // Written before the throw, so the journal shows that the call arrived even when it fails.
        journal->push_back(GetGameObject().name + " visible");
        if (throwOnVisible) throw std::runtime_error("probe failed");
    }
    void OnBecameInvisible() override { journal->push_back(GetGameObject().name + " invisible"); }
};

class VisibilityTest : public RenderFixture {
protected:
    VisibilityTest()
    {
        // Half the height is 5, and half the width follows from the window: 5 x 1280 / 720 = 8.89.
        camera = MakeCamera({0, 0, -10}, 5.0f); // 1280 x 720 headless: the view is x +-8.89, y +-5
        sprite = MakeSprite("Sprites/Red", {0, 0, 0});
        sprite->GetGameObject().name = "Red";
        Probe(sprite->GetGameObject());
    }
    // Adds a further probe on each call, even to an object that already has one, and all of them
    // write into the same journal.
    VisibilityProbe* Probe(engine::GameObject& o)
    {
        auto* p = o.AddComponent<VisibilityProbe>();
        p->journal = &journal;
        return p;
    }
    // The journal lines since the last call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    void MoveTo(float x, float y) { sprite->GetTransform().SetPosition({x, y, 0}); }

    engine::Camera* camera;
    engine::SpriteRenderer* sprite;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(VisibilityTest, LeavingAndReenteringTheViewCallsBackOncePerChange)
{
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red visible"});
    EXPECT_TRUE(sprite->IsVisible());
    Frames(3);
    // Staying in view is not a change, so three more frames say nothing.
    EXPECT_EQ(Take(), Lines{});
    MoveTo(20, 0);
    Frames(2);
    EXPECT_EQ(Take(), Lines{"Red invisible"});
    EXPECT_FALSE(sprite->IsVisible());
    // The centre is outside the view but the sprite's edge is inside: it counts as seen.
    MoveTo(9.3f, 0);
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red visible"});
    // The sprite reaches half a unit from its centre, so its lower edge is at 5.6 - 0.5 = 5.1,
    // just above the view. Across, it would still be inside.
    MoveTo(9.3f, 5.6f);
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red invisible"});
    // The camera moving onto it counts the same as the sprite moving.
    camera->GetTransform().SetPosition({9, 5, -10});
    // The view now covers about x 0.1..17.9 and y 0..10, which takes in the sprite at (9.3, 5.6).
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red visible"});
}

TEST_F(VisibilityTest, HidingTheObjectOrTheRendererMakesItInvisible)
{
    Frames(1);
    // Drops the line about first coming into view.
    Take();
    sprite->GetGameObject().SetActive(false);
    Frames(1);
    // Told even though the object is inactive now, so it can tell why.
    EXPECT_EQ(Take(), Lines{"Red invisible"});
    sprite->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red visible"});
    sprite->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red invisible"});
    sprite->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red visible"});
    runtime->Destroy(&sprite->GetGameObject());
    Frames(2);
    // A destroyed object is not told that it became invisible.
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(VisibilityTest, OnlyTheRenderersOwnObjectIsToldAndAFailingReceiverDoesNotStopTheOthers)
{
    engine::GameObject* child = runtime->CreateGameObject("Child", &sprite->GetTransform());
    // The child's probe stays silent although its parent's renderer is seen; otherwise a "Child
    // visible" line would appear below.
    Probe(*child);
    engine::GameObject& o = sprite->GetGameObject();
    // Set before the second probe is added, so the one that throws is the probe from the
    // constructor.
    o.GetComponent<VisibilityProbe>()->throwOnVisible = true;
    Probe(o);
    engine::LogCapture log;
    Frames(1);
    // One line from each of the two probes on the object, the second one written after the first
    // had thrown.
    EXPECT_EQ(Take(), (Lines{"Red visible", "Red visible"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception in 'Red': probe failed"));
}

TEST_F(VisibilityTest, NothingIsVisibleWithoutACameraAndASpritelessRendererIsAPoint)
{
    Frames(1);
    Take();
    camera->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red invisible"});
    engine::GameObject* bare = runtime->CreateGameObject("Bare");
    // Just inside the edge at 8.89. Without a sprite there is no extent: at 9.0 below it is gone,
    // where a sprite one unit wide would still reach in.
    bare->GetTransform().SetPosition({8.8f, 0, 0});
    bare->AddComponent<engine::SpriteRenderer>();
    Probe(*bare);
    Frames(1);
    // Red is already known to be invisible and Bare has not been seen yet, so neither has changed.
    EXPECT_EQ(Take(), Lines{});
    camera->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Red visible", "Bare visible"}));
    bare->GetTransform().SetPosition({9.0f, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Bare invisible"});
}

// Enemies wake in the order they are told: the order of the renderer list (which a removal
// reorders), not the order a search of the view finds them in.
TEST_F(VisibilityTest, RenderersSeenTogetherAreToldInTheOrderOfTheList)
{
    for (auto [name, x] : {std::pair{"A", 40.0f}, {"B", 30.0f}, {"C", 20.0f}, {"D", 35.0f}}) {
        engine::SpriteRenderer* r = MakeSprite("Sprites/Red", {x, 0, 0});
        r->GetGameObject().name = name;
        Probe(r->GetGameObject());
    }
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red visible"});
    runtime->Destroy(runtime->Find("B")); // D takes B's place in the list
    Frames(1);
    camera->orthographicSize = 10.0f; // x 12.2 to 47.8 around 30
    camera->GetTransform().SetPosition({30, 0, -10});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Red invisible", "A visible", "D visible", "C visible"}));
}

// A sprite that moved far off and rests there is found when the view comes to it, and no
// longer where it was.
TEST_F(VisibilityTest, TheViewFindsASpriteWhereItMovedTo)
{
    Frames(1);
    MoveTo(100, 50);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Red visible", "Red invisible"}));
    camera->GetTransform().SetPosition({100, 50, -10});
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red visible"});
    camera->GetTransform().SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_EQ(Take(), Lines{"Red invisible"});
}

// Bounds are kept between frames: every change that moves the drawn area must show.
TEST_F(VisibilityTest, TurningFlippingScalingAndMovingTheParentAreSeen)
{
    // 2 x 1 units from its bottom left corner; the view ends at x = +-8.89.
    engine::GameObject* parent = runtime->CreateGameObject("Parent");
    engine::SpriteRenderer* corner = MakeSprite("Sprites/Corner", {-9.5f, 0, 0});
    corner->GetGameObject().name = "Corner";
    corner->GetTransform().SetParent(&parent->GetTransform());
    Probe(corner->GetGameObject());
    engine::Transform& t = corner->GetTransform();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool visible;
    };
    const Step steps[] = {
        {"reaching in from the left", [] {}, true},
        {"flipped away", [&] { corner->SetFlip(true, false); }, false},
        {"flipped back", [&] { corner->SetFlip(false, false); }, true},
        {"shrunk short of the edge", [&] { t.SetLocalScale({0.2f, 1, 1}); }, false},
        {"grown", [&] { t.SetLocalScale({1, 1, 1}); }, true},
        {"moved out to the right", [&] { t.SetPosition({9.5f, 0, 0}); }, false},
        {"turned a quarter: its long side now runs up, over x 8.5..9.5", [&] { t.SetRotation(90); }, true},
        {"turned back", [&] { t.SetRotation(0); }, false},
        {"turned half round, into the view", [&] { t.SetRotation(180); }, true},
        {"the parent moves away", [&] { parent->GetTransform().SetPosition({20, 0, 0}); }, false},
        {"the parent comes back", [&] { parent->GetTransform().SetPosition({0, 0, 0}); }, true},
        {"the parent turns a quarter, carrying it above the view", [&] { parent->GetTransform().SetRotation(90); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        Frames(1);
        EXPECT_EQ(corner->IsVisible(), step.visible) << step.what;
    }
}

} // namespace
