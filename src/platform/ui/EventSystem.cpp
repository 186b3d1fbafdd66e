/*
 * Matches the frame's touches to pointers that are kept between frames, and turns what changed
 * into handler calls. BeginFrame lays out the canvases first, so that hits use current rectangles,
 * and updates hovering before it presses or drags. Press records which objects took the press and
 * the drag; Drag and Release then go by those records, wherever the pointer has moved since.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

namespace {

template <class H>
bool HasHandler(const GameObject& o)
{
    // The handler interfaces do not derive from Component, so the kind is found by a cast across
    // the component's bases.
    for (const auto& c : o.GetAllComponents())
        if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The nearest object at or above `start` with an active handler of the kind.
template <class H>
GameObject* FindHandler(GameObject* start)
{
    for (GameObject* o = start; o; o = o->GetParent())
        if (o->GetActiveInHierarchy() && HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls every active handler of the kind on the object. The handlers are gathered
// first: a handler may add components.
template <class H, class F>
void Send(GameObject* target, F&& call)
{
    if (!target) return;
    std::vector<Component*> handlers;
    for (const auto& c : target->GetAllComponents())
        if (dynamic_cast<H*>(c.get())) handlers.push_back(c.get());
    for (Component* c : handlers)
        if (c->IsActiveAndEnabled()) Runtime::Guard(*c, [&] { call(*dynamic_cast<H*>(c)); });
}

} // namespace

EventSystem::EventSystem(Runtime& runtime)
    : _input(runtime.GetSystem<InputSystem>()), _canvases(runtime.GetSystem<CanvasSystem>())
{
}

EventSystem& EventSystem::Current() { return Runtime::Current().GetSystem<EventSystem>(); }

GameObject* EventSystem::RaycastObject(Vector2 screenPoint) const
{
    Graphic* g = _canvases.Raycast(screenPoint);
    return g ? &g->GetGameObject() : nullptr;
}

void EventSystem::BeginFrame()
{
    _canvases.Layout();
    // Pointers still unmarked after the touches are handled have lost their touch.
    for (Pointer& p : _pointers) p.seen = false;
    const TouchTracker& touches = _input.GetTouches();
    for (int i = 0; i < touches.Count(); ++i) {
        const Touch& t = touches.Get(i);
        GameObject* hit = RaycastObject(t.position);
        Pointer& p = PointerFor(t.fingerId);
        p.seen = true;
        // Must come before the position is overwritten: from (10, 10) to (14, 10) the delta is (4,
        // 0).
        p.delta = t.position - p.position;
        p.position = t.position;
        switch (t.phase) {
        case TouchPhase::Began:
            // A new pointer starts at position zero, so the delta above would be its whole
            // distance from the origin.
            p.delta = {};
            p.pressPosition = t.position;
            Hover(p, hit);
            Press(p, hit);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Hover(p, hit);
            Drag(p, hit);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Release(p, hit, t.phase == TouchPhase::Canceled);
            // Lets the pointer be erased below. Release has already emptied its press and hover
            // list, so the loop for lost touches does not release it again.
            p.seen = false;
            break;
        }
    }
    // Pointers whose touch went away without ending are released as cancelled.
    for (Pointer& p : _pointers)
        if (!p.seen && (p.press || !p.hovered.empty())) Release(p, nullptr, true);
    std::erase_if(_pointers, [](const Pointer& p) { return !p.seen; });
}

EventSystem::Pointer& EventSystem::PointerFor(int id)
{
    for (Pointer& p : _pointers)
        if (p.id == id) return p;
    // Adding a pointer can move the others in the vector, so a returned reference holds only until
    // the next one is added.
    Pointer& p = _pointers.emplace_back();
    p.id = id;
    return p;
}

PointerEventData EventSystem::EventData(const Pointer& p, GameObject* hit) const
{
    return {p.id, p.position, p.delta, p.pressPosition, hit, p.press.Get(), p.dragging};
}

void EventSystem::Press(Pointer& p, GameObject* hit)
{
    SelectFromPress(hit);
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    // Without a down handler the click handler's object takes the press, so that Release can
    // recognise it. An object that has a down handler but no click handler takes the press and
    // gets no click.
    p.press = down ? down : FindHandler<PointerClickHandler>(hit);
    p.drag = FindHandler<DragHandler>(hit);
    p.dragging = false;
    // Built after the press is recorded, so that the handlers see the new pressed object.
    PointerEventData data = EventData(p, hit);
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::SelectFromPress(GameObject* hit)
{
    // Searching upwards lets a press on a graphic inside a button select the button itself.
    GameObject* buttonObject = FindHandler<PointerClickHandler>(hit);
    Button* button = buttonObject ? buttonObject->GetComponent<Button>() : nullptr;
    _selected = button && button->interactable ? buttonObject : nullptr;
}

void EventSystem::Drag(Pointer& p, GameObject* hit)
{
    if (!p.drag || p.delta == Vector2{}) return;
    // Dragging stays on once started, even if the pointer comes back. With a threshold of 10, a
    // move of (6, 8) from the press is exactly 10 and starts it.
    if (!p.dragging) p.dragging = Vector2::Distance(p.position, p.pressPosition) >= dragThreshold;
    if (!p.dragging) return;
    PointerEventData data = EventData(p, hit);
    Send<DragHandler>(p.drag.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& p, GameObject* hit, bool canceled)
{
    // Copied before the fields are cleared, so that up and click handlers still see the pressed
    // object and whether it was dragged.
    PointerEventData data = EventData(p, hit);
    GameObject* pressed = p.press.Get();
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The handler is looked up again from the release point, so pressing one child of a button and
    // releasing over another still clicks. Dragging in between does not prevent the click.
    if (!canceled && pressed && pressed == FindHandler<PointerClickHandler>(hit))
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    p.press = nullptr;
    p.drag = nullptr;
    p.dragging = false;
    // A touch leaves the screen with its finger.
    Hover(p, nullptr);
}

void EventSystem::Hover(Pointer& p, GameObject* hit)
{
    // The chain runs from the hit object up to its root. Moving from child B to child C of the
    // same parent A sends exit to B and enter to C, and nothing to A.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit; o; o = o->GetParent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    PointerEventData data = EventData(p, hit);
    std::vector<Ref<GameObject>> previous = std::move(p.hovered);
    // The new list is stored before any handler runs; exits are sent before enters.
    p.hovered = chain;
    for (const Ref<GameObject>& old : previous)
        if (old && !contains(chain, old.Get()))
            Send<PointerExitHandler>(old.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    for (const Ref<GameObject>& entered : chain)
        if (entered && !contains(previous, entered.Get()))
            Send<PointerEnterHandler>(entered.Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
}

} // namespace engine
