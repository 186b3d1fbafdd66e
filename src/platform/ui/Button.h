#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ButtonCall.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class Graphic;

// A control that runs its onClick calls, then its listeners, when pressed and released
// on it while interactable. It tints its target graphic (the graphic on its own object
// when none is set) as normal, pressed or disabled. A press on it makes it the event
// system's selected object, so a click handler can ask which button it was.
class Button final : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    std::vector<ButtonCall> onClick;

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    // What a click does.
    void Press();

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void ApplyTint();
    void ForgetPointer(int pointerId);

    std::vector<std::function<void()>> _listeners;
    // Pointers held down on the button and still over it.
    std::vector<int> _pressingPointers;
};

} // namespace engine
