/*
 * Sets up a scene with one canvas on a simulated 1920 by 1080 screen for the UI tests. Finger
 * injects a touch and steps a frame; handlers on PointerJournal components then append to the
 * fixture's journal, which TakeJournal hands over and empties. Tests build their elements first,
 * send touches, and compare the entries in order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIRect.h"

#include "SceneFixture.h"

// Writes "<object>.<event>#<pointer>" into a shared journal for every pointer event.
class PointerJournal final : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler,
                             public engine::PointerClickHandler,
                             public engine::PointerExitHandler,
                             public engine::DragHandler {
public:
    // Borrowed from the test and used without a check, so it must be set before the first pointer
    // event.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Note("click", e); }
    void OnPointerExit(const engine::PointerEventData& e) override { Note("exit", e); }
    void OnDrag(const engine::PointerEventData& e) override { Note("drag", e); }

private:
    void Note(const char* what, const engine::PointerEventData& e)
    {
        // A press by finger 0 on an object called "fire" becomes "fire.down#0".
        journal->push_back(GetGameObject().name + "." + what + "#" + std::to_string(e.pointerId));
    }
};

// A screen and a canvas whose units are screen pixels until the screen changes.
class CanvasFixture : public SceneFixture {
protected:
    CanvasFixture() : input(runtime->GetSystem<engine::InputSystem>())
    {
        SetScreen(1920, 1080);
        canvas = MakeCanvas("Canvas UI", 0);
    }
    // The runtime is ended here because this class's members, the journal among them, are
    // destroyed before the base class; components must not outlive the list they write to.
    ~CanvasFixture() override { runtime.reset(); }

    void SetScreen(int width, int height, engine::ScreenRect safeArea = {})
    {
        // Rendering and input each keep a screen size, so both are given the same one.
        runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({width, height});
        input.SetScreen({width, height, 1.0f, safeArea});
    }
    engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder)
    {
        engine::GameObject* o = runtime->CreateGameObject(name);
        o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // An element from its bottom-left corner, in its parent's units.
    engine::UIRect* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 corner,
                            engine::Vector2 size)
    {
        engine::GameObject* o = runtime->CreateGameObject(name, &parent->GetTransform());
        auto* r = o->AddComponent<engine::UIRect>();
        // With anchors and pivot in one corner, anchoredPosition is the offset of that corner and
        // sizeDelta the plain size: corner {100, 100} with size {400, 400} covers 100 to 500 on
        // both axes.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = corner;
        r->sizeDelta = size;
        return r;
    }
    // An element with an image that catches pointers and writes to the journal.
    engine::GameObject* Target(const std::string& name, engine::GameObject* parent, engine::Vector2 corner,
                               engine::Vector2 size)
    {
        engine::GameObject* o = &Element(name, parent, corner, size)->GetGameObject();
        o->AddComponent<engine::Image>();
        o->AddComponent<PointerJournal>()->journal = &journal;
        return o;
    }
    void Finger(engine::TouchPhase phase, int id, engine::Vector2 at)
    {
        // Positions are in pixels from the bottom left, and the touch is handled by the frame that
        // follows.
        input.InjectTouch(phase, id, at);
        Frames(1);
    }
    // Emptying the list means the next check sees just the events since this one.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    engine::InputSystem& input;
    engine::GameObject* canvas;
    std::vector<std::string> journal;
};
