#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"

// A touch-sensitive canvas element that is pressed by a pointer coming down on it and let
// go when a pointer is lifted or leaves it.
class TouchAreaScript : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerExitHandler {
public:
    void OnPointerDown(const engine::PointerEventData&) override { OnAreaPressed(); }
    void OnPointerUp(const engine::PointerEventData&) override { OnAreaReleased(); }
    void OnPointerExit(const engine::PointerEventData&) override { OnAreaReleased(); }

protected:
    virtual void OnAreaPressed() = 0;
    virtual void OnAreaReleased() = 0;
};
