#include <gtest/gtest.h>

#include "platform/app/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

#include "CanvasFixture.h"

using engine::TouchPhase;
using Journal = std::vector<std::string>;

namespace {

// Records its named operations with the selected object at the time of the call.
class ButtonTarget final : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    void Reflect(engine::FieldVisitor& v) override
    {
        v.Operation("ExecutePressedButtonsAction", [this] {
            engine::GameObject* selected = engine::EventSystem::Current().GetCurrentSelectedGameObject();
            journal->push_back("dispatch " + (selected ? selected->name : std::string("none")));
        });
        v.Operation("Say", [this](std::string_view word) { journal->push_back("say " + std::string(word)); });
    }
};
ENGINE_REGISTER_COMPONENT(ButtonTarget);

class ButtonTest : public CanvasFixture {
protected:
    ButtonTest()
    {
        dispatcher = runtime->CreateGameObject("Dispatcher")->AddComponent<ButtonTarget>();
        dispatcher->journal = &journal;
    }
    engine::Button* MakeButton(const std::string& name, engine::Vector2 corner)
    {
        engine::UIRect* r = Element(name, canvas, corner, {200, 100});
        r->GetGameObject().AddComponent<engine::Image>();
        return r->GetGameObject().AddComponent<engine::Button>();
    }
    void Tap(engine::Vector2 down, engine::Vector2 up)
    {
        Finger(TouchPhase::Began, 0, down);
        Finger(TouchPhase::Ended, 0, up);
    }
    ButtonTarget* dispatcher;
};

TEST_F(ButtonTest, AClickRunsTheNamedOperationsWithTheButtonSelected)
{
    engine::Button* start = MakeButton("Button Start Game", {0, 0});
    start->onClick.push_back({nullptr, "Dispatcher", "", "ExecutePressedButtonsAction", ""});
    start->onClick.push_back({&dispatcher->GetGameObject(), "", "ButtonTarget", "Say", "go"});
    start->AddListener([this] { journal.push_back("listener"); });

    Tap({50, 50}, {60, 50});
    EXPECT_EQ(TakeJournal(), (Journal{"dispatch Button Start Game", "say go", "listener"}));
    EXPECT_EQ(engine::EventSystem::Current().GetCurrentSelectedGameObject(), &start->GetGameObject());

    // Released elsewhere: no click. A press on empty screen clears the selection.
    Tap({50, 50}, {900, 900});
    Tap({900, 900}, {900, 900});
    EXPECT_EQ(TakeJournal(), Journal{});
    EXPECT_EQ(engine::EventSystem::Current().GetCurrentSelectedGameObject(), nullptr);

    // A button that cannot be pressed neither clicks nor becomes selected.
    start->interactable = false;
    Tap({50, 50}, {50, 50});
    EXPECT_EQ(TakeJournal(), Journal{});
    EXPECT_EQ(engine::EventSystem::Current().GetCurrentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, AMissingOperationIsReportedAndTheOtherCallsStillRun)
{
    engine::Button* b = MakeButton("Button Info", {0, 0});
    b->onClick.push_back({nullptr, "Dispatcher", "", "NoSuchOperation", ""});
    b->onClick.push_back({nullptr, "Nobody", "", "Say", ""});
    b->onClick.push_back({nullptr, "Dispatcher", "", "Say", "still"});
    engine::LogCapture log;
    Tap({50, 50}, {50, 50});
    EXPECT_EQ(TakeJournal(), (Journal{"say still"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Button 'Button Info': no operation 'NoSuchOperation' on 'Dispatcher'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Button 'Button Info': no operation 'Say' on no object named 'Nobody'"));
}

TEST_F(ButtonTest, TintShowsPressedWhileHeldOverTheButtonAndDisabled)
{
    engine::Button* b = MakeButton("Button Pause", {0, 0});
    auto* image = b->GetGameObject().GetComponent<engine::Image>();
    Frames(1);
    EXPECT_EQ(image->GetTint(), b->normalColor);
    Finger(TouchPhase::Began, 0, {50, 50});
    EXPECT_EQ(image->GetTint(), b->pressedColor);
    Finger(TouchPhase::Moved, 0, {500, 50});
    EXPECT_EQ(image->GetTint(), b->normalColor);
    Finger(TouchPhase::Moved, 0, {60, 50});
    EXPECT_EQ(image->GetTint(), b->pressedColor);
    Finger(TouchPhase::Ended, 0, {60, 50});
    EXPECT_EQ(image->GetTint(), b->normalColor);
    b->interactable = false;
    Frames(1);
    EXPECT_EQ(image->GetTint(), b->disabledColor);
}

} // namespace
