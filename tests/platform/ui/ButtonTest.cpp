/*
 * Tests buttons from touch to effect: simulated taps pass through the canvas fixture, and the
 * outcome is read from the shared journal, the selected object or the image's tint. ButtonTarget
 * offers two named operations, which a button's onClick entries find by object, component and
 * operation name. The last test builds the same wiring from JSON and taps an instantiated copy.
 */
#include <gtest/gtest.h>

#include "platform/app/Log.h"
#include "platform/assets/TemplateLoader.h"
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
    // Must be set before either operation runs, because both use it without a check.
    std::vector<std::string>* journal = nullptr;
    void Reflect(engine::FieldVisitor& v) override
    {
        v.Operation("ExecutePressedButtonsAction", [this] {
            // Reading the selection inside the call proves that the button was selected before its
            // operations ran, not afterwards.
            engine::GameObject* selected = engine::EventSystem::Current().GetCurrentSelectedGameObject();
            journal->push_back("dispatch " + (selected ? selected->name : std::string("none")));
        });
        v.Operation("Say", [this](std::string_view word) { journal->push_back("say " + std::string(word)); });
    }
};
// Lets the panel data below create this component from its type name.
ENGINE_REGISTER_COMPONENT(ButtonTarget);

class ButtonTest : public CanvasFixture {
protected:
    ButtonTest()
    {
        // The object's name matters: onClick entries without a direct target look it up as
        // "Dispatcher".
        dispatcher = runtime->CreateGameObject("Dispatcher")->AddComponent<ButtonTarget>();
        dispatcher->journal = &journal;
    }
    engine::Button* MakeButton(const std::string& name, engine::Vector2 corner)
    {
        engine::UIRect* r = Element(name, canvas, corner, {200, 100});
        r->GetGameObject().AddComponent<engine::Image>();
        return r->GetGameObject().AddComponent<engine::Button>();
    }
    // Each Finger call steps a frame, so the press and the release are handled in separate frames.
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
    // The fields are target, target name, component, operation and argument. This entry finds its
    // object by name and leaves the component open; the next holds the object directly and names
    // the component.
    start->onClick.push_back({nullptr, "Dispatcher", "", "ExecutePressedButtonsAction", ""});
    start->onClick.push_back({&dispatcher->GetGameObject(), "", "ButtonTarget", "Say", "go"});
    start->AddListener([this] { journal.push_back("listener"); });

    Tap({50, 50}, {60, 50});
    // Stored entries run in list order, then the listener. The finger moved 10 pixels between
    // press and release, but stayed on the button, so it still counts as a click.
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
    // The first entry finds its object but not the operation, the second finds no object, and the
    // third is valid. Its "still" shows that a failed entry doesn't end the list.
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
    // At x = 500 the held finger is off the 200-wide button and the tint drops back; returning to
    // 60 restores the pressed tint, so the press is remembered while the finger is down.
    Finger(TouchPhase::Moved, 0, {500, 50});
    EXPECT_EQ(image->GetTint(), b->normalColor);
    Finger(TouchPhase::Moved, 0, {60, 50});
    EXPECT_EQ(image->GetTint(), b->pressedColor);
    Finger(TouchPhase::Ended, 0, {60, 50});
    EXPECT_EQ(image->GetTint(), b->normalColor);
    b->interactable = false;
    // The flag is a plain field, so the tint is checked after a frame has run.
    Frames(1);
    EXPECT_EQ(image->GetTint(), b->disabledColor);
}

TEST_F(ButtonTest, APanelFromDataIsLaidOutAndItsButtonCallsItsOperation)
{
    nlohmann::json panel = nlohmann::json::parse(R"({
      "name": "Pause Canvas",
      "components": [{"type": "Canvas", "sortingOrder": 5}],
      "children": [{
        "name": "Button Unpause",
        "components": [
          {"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
           "anchoredPosition": [-10, 10], "sizeDelta": [300, 120]},
          {"type": "Image", "color": "#20a0ffff", "imageType": 1, "fillMethod": 0, "fillAmount": 0.5},
          {"type": "Button", "targetGraphic": "Button Unpause", "onClick": [
            {"targetName": "Dispatcher", "operation": "ExecutePressedButtonsAction"},
            {"target": "Button Unpause/Label", "component": "ButtonTarget", "operation": "Say", "argument": "label"}]}
        ],
        "children": [{"name": "Label", "components": [
          {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "TextLabel", "text": "Resume", "fontSize": 40, "alignment": 4, "bold": true},
          {"type": "ButtonTarget"}]}]
      }]
    })");
    auto built = engine::TemplateLoader::Build({&panel}, "pause.json", true);
    engine::GameObject* copy = runtime->Instantiate(*built.front());
    // The journal pointer can't come from JSON. It is set on the copy, since that is the object
    // being tapped, and before the tap, since "Say" writes through it.
    copy->GetTransform().Find("Button Unpause/Label")->GetGameObject().GetComponent<ButtonTarget>()->journal = &journal;

    // Anchor and pivot sit at the bottom right, so the 300 by 120 button spans x from 1610 to 1910
    // and y from 10 to 130. A tap at 1800 hits it and one at 1500 misses.
    Tap({1800, 50}, {1800, 50});
    EXPECT_EQ(TakeJournal(), (Journal{"dispatch Button Unpause", "say label"}));
    Tap({1500, 50}, {1500, 50});
    EXPECT_EQ(TakeJournal(), Journal{});
}

} // namespace
