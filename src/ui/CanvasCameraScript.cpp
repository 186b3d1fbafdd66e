/*
 * Shows short texts at the screen position of a world object, using a fixed set of containers as a
 * pool. A container's active state is the only record of whether it is taken: showing a text
 * activates it, and a coroutine deactivates it two seconds later. Awake puts the whole set into
 * the free state.
 */
#include "ui/CanvasCameraScript.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(CanvasCameraScript);

void CanvasCameraScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("pointsContainerArray", pointsContainerArray);
}

void CanvasCameraScript::Awake()
{
    _audioManagerScriptRef = GetRuntime().FindObjectOfType<AudioManagerScript>(true);
    for (const engine::Ref<engine::GameObject>& container : pointsContainerArray)
        if (container) container->SetActive(false);
}

void CanvasCameraScript::DisplayTemporatyTextInUI(engine::GameObject* objectAsDisplayablePlace,
                                                  const std::string& textToDisplay, int givenFontSize)
{
    if (!objectAsDisplayablePlace) return;
    engine::GameObject* free = nullptr;
    for (const engine::Ref<engine::GameObject>& container : pointsContainerArray)
        if (container && !container->GetActiveSelf()) {
            free = container.Get();
            break;
        }
    // With all containers taken the request is dropped, text and sound alike; nothing is queued.
    if (!free) return;
    free->SetActive(true);
    targetedObject = objectAsDisplayablePlace;
    // The containers' canvas is in screen pixels: the place is seen through the main camera.
    const engine::Vector3 place = objectAsDisplayablePlace->GetTransform().GetPosition();
    const engine::Camera* camera = GetRuntime().GetSystem<engine::RenderSystem>().GetMainCamera();
    free->GetTransform().SetPosition(camera ? camera->WorldToScreenPoint(place) : place);
    if (auto* label = free->GetComponentInChildren<engine::TextLabel>()) {
        label->fontSize = givenFontSize;
        label->text = textToDisplay;
    }
    // Gives the container back to the pool; without this it would stay taken.
    StartCoroutine(HideContainerWithDelay(free, 2.0f));
    if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound("FX Points - Collected", true);
}

// The parameters are taken by value because the coroutine resumes after the caller's own objects
// may be gone.
engine::Routine CanvasCameraScript::DisplayCollectedPointsAmoutWithDelay(engine::Ref<engine::GameObject> objectAsDisplayablePlace,
                                                                         std::string textToDisplay, float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    // If the reference is empty after the wait, the call returns without using a container.
    DisplayTemporatyTextInUI(objectAsDisplayablePlace.Get(), textToDisplay, 30);
}

engine::Routine CanvasCameraScript::HideContainerWithDelay(engine::Ref<engine::GameObject> container, float givenDelay)
{
    co_await engine::WaitForSeconds{givenDelay};
    // The container is checked again, since it may have gone away during the wait.
    if (container) container->SetActive(false);
}
