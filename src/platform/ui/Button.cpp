/*
 * Turns pointer events into a tint and a click. Pointer down, or the pressing pointer coming back,
 * adds a pointer to the held list; up and exit remove it, and the tint follows from that list and
 * interactable. A click goes to Press, which does not consult the list. Update applies the tint
 * again each time, as the public fields can change without a call to the button.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Reflect(FieldVisitor& v)
{
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("onClick", onClick);
}

void Button::Press()
{
    if (!interactable || !IsActiveAndEnabled()) return;
    // A call may change the button (or its listeners) under us.
    std::vector<ButtonCall> calls = onClick;
    std::vector<std::function<void()>> listeners = _listeners;
    GameObject& self = GetGameObject();
    for (const ButtonCall& call : calls) call.Invoke(self);
    for (const auto& listener : listeners) listener();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable()
{
    // Drops held pointers, so the button does not come back looking pressed when it is enabled
    // again.
    _pressingPointers.clear();
    ApplyTint();
}

void Button::Update() { ApplyTint(); }

void Button::ApplyTint()
{
    Graphic* graphic = targetGraphic ? targetGraphic.Get() : GetGameObject().GetComponent<Graphic>();
    if (!graphic) return;
    // The disabled colour wins even while a pointer is held down.
    graphic->SetTint(!interactable ? disabledColor : !_pressingPointers.empty() ? pressedColor : normalColor);
}

// With pointers 0 and 1 both down, releasing 0 leaves 1 in the list, so the button still counts as
// pressed.
void Button::ForgetPointer(int pointerId)
{
    std::erase(_pressingPointers, pointerId);
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData& e)
{
    if (!interactable || std::find(_pressingPointers.begin(), _pressingPointers.end(), e.pointerId) != _pressingPointers.end())
        return;
    _pressingPointers.push_back(e.pointerId);
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& e) { ForgetPointer(e.pointerId); }

void Button::OnPointerExit(const PointerEventData& e) { ForgetPointer(e.pointerId); }

void Button::OnPointerEnter(const PointerEventData& e)
{
    // Coming back over the button with the finger that pressed it.
    if (e.pointerPress == &GetGameObject()) OnPointerDown(e);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

} // namespace engine
