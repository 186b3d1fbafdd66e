/*
 * Gathers the graphics under its object once at start, then compares the canvas's paused flag with
 * the state last applied in every update and switches the graphics only when the two differ.
 */
#include "ui/HiddenWhilePausedScript.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Graphic.h"
#include "ui/CanvasUI_Script.h"

ENGINE_REGISTER_COMPONENT(HiddenWhilePausedScript);

void HiddenWhilePausedScript::Start()
{
    _canvasUIScriptRef = GetRuntime().FindObjectOfType<CanvasUI_Script>(true);
    Collect(GetGameObject());
}

void HiddenWhilePausedScript::Collect(engine::GameObject& object)
{
    for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) _graphics.emplace_back(g);
    // Goes down through the children's children too, but only from Start: graphics added later are
    // not in the list.
    for (const auto& child : object.GetChildren()) Collect(*child);
}

void HiddenWhilePausedScript::Update()
{
    const bool hide = _canvasUIScriptRef && _canvasUIScriptRef->isGamePaused;
    if (hide == _isHidden) return;
    _isHidden = hide;
    for (const auto& g : _graphics)
        if (g) g->SetEnabled(!hide);
}
