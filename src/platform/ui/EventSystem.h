#pragma once
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/RuntimeSystem.h"
#include "platform/scene/Vector2.h"

namespace engine {

class CanvasSystem;
class GameObject;
class InputSystem;
class Runtime;
struct PointerEventData;
struct Touch;

// Turns the frame's touches (the mouse is one of them) into pointer events on canvas
// elements: each pointer, by its finger id, on its own. The element under a pointer is
// the topmost active raycast target there; a press, release, click or drag goes to the
// nearest object at or above it that handles it, so an active raycast target with no
// handler (a full-screen panel) swallows what lies below. Inactive objects and
// disabled components get nothing. A press selects the interactable button it lands
// on, or clears the selection.
class EventSystem final : public RuntimeSystem {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;

    explicit EventSystem(Runtime& runtime);
    // The running runtime's event system.
    static EventSystem& Current();

    // Screen pixels a pointer travels from its press before dragging starts.
    float dragThreshold = DEFAULT_DRAG_THRESHOLD;

    GameObject* GetCurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* selected) { _selected = selected; }
    // The object of the topmost raycast target under the point, as of this frame's layout.
    GameObject* RaycastObject(Vector2 screenPoint) const;

    void BeginFrame() override;

private:
    struct Pointer {
        int id = 0;
        Vector2 position;
        Vector2 delta;
        Vector2 pressPosition;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        std::vector<Ref<GameObject>> hovered;
        bool dragging = false;
        bool seen = false;
    };

    Pointer& PointerFor(int id);
    PointerEventData EventData(const Pointer& p, GameObject* hit) const;
    void Press(Pointer& p, GameObject* hit);
    void Drag(Pointer& p, GameObject* hit);
    void Release(Pointer& p, GameObject* hit, bool canceled);
    void Hover(Pointer& p, GameObject* hit);
    void SelectFromPress(GameObject* hit);

    InputSystem& _input;
    CanvasSystem& _canvases;
    std::vector<Pointer> _pointers;
    Ref<GameObject> _selected;
};

} // namespace engine
