/*
 * Flattens the registered canvases into one back-to-front list of graphics, which painting walks
 * forwards and hit tests walk backwards. Layout rebuilds the list, either from Paint on drawn
 * frames or from Prepare on the others; Raycast reads whatever the last layout left. Canvases and
 * graphics are held through Ref and checked before use, since they may go away between passes.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SdlCanvasPainter.h"
#include "platform/ui/UIRect.h"

namespace engine {

CanvasSystem::CanvasSystem(Runtime& runtime) : _input(runtime.GetSystem<InputSystem>())
{
    // Never removed: systems end together with their runtime, in no set order.
    runtime.GetSystem<RenderSystem>().AddLayer(*this);
}

CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::Register(Canvas& canvas)
{
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.emplace_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas)
{
    // Also drops canvases that are already gone.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void CanvasSystem::Layout()
{
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> ordered;
    for (const Ref<Canvas>& c : _canvases)
        if (c->IsActiveAndEnabled()) ordered.push_back(c.Get());
    // Stable, so canvases of equal order keep their registration order: A, B, C with orders 1, 0,
    // 1 draw as B, A, C, and C is topmost.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    _drawOrder.clear();
    ScreenMetrics screen = _input.GetScreen();
    for (Canvas* c : ordered) c->Layout(screen, _drawOrder);
}

Graphic* CanvasSystem::Raycast(Vector2 point) const
{
    for (auto it = _drawOrder.rbegin(); it != _drawOrder.rend(); ++it) {
        Graphic* g = it->Get();
        // The graphic may have been destroyed or disabled since the layout that listed it.
        if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        const UIRect* rect = g->GetGameObject().GetComponent<UIRect>();
        if (rect && rect->GetScreenRect().Contains(point)) return g;
    }
    return nullptr;
}

void CanvasSystem::Paint(CanvasPainter& painter)
{
    Layout();
    for (const Ref<Graphic>& ref : _drawOrder) {
        Graphic* g = ref.Get();
        const UIRect* rect = g ? g->GetGameObject().GetComponent<UIRect>() : nullptr;
        if (rect && g->IsActiveAndEnabled()) g->Paint(painter, *rect);
    }
}

std::optional<SpriteTexture> CanvasSystem::FindSprite(const Sprite& sprite, Vector2 pixelSize) const
{
    Vector2 size = sprite.GetSize();
    // The cache is set only while Render runs, so outside it no sprite is found; the size test
    // also guards the divisions below.
    if (!_textures || size.x <= 0.0f || size.y <= 0.0f) return std::nullopt;
    // The larger ratio serves both axes: a sprite of size 100 x 50 wanted at 200 x 200 gives 2 and
    // 4, so 4 is asked for.
    const TextureRegion region = _textures->Get(sprite, std::max(pixelSize.x / size.x, pixelSize.y / size.y));
    if (!region && !region.pending) return std::nullopt;
    return SpriteTexture{region.texture, region.source};
}

void CanvasSystem::Render(RenderContext& context)
{
    // The painter is kept between frames and rebuilt only when the renderer changes.
    if (!_painter || _painter->GetRenderer() != context.GetRenderer())
        _painter = std::make_unique<SdlCanvasPainter>(context.GetRenderer());
    _textures = &context.GetTextures();
    _painter->BeginFrame(context);
    Paint(*_painter);
    _painter->EndFrame();
    _textures = nullptr;
}

void CanvasSystem::TrackFade(Graphic& graphic)
{
    // A second entry would step the same fade twice per Animate.
    if (std::find(_fading.begin(), _fading.end(), &graphic) == _fading.end()) _fading.emplace_back(&graphic);
}

void CanvasSystem::Animate()
{
    // The order of the tests matters: a graphic that is gone or disabled is dropped without
    // stepping its fade, the others once StepFade returns false.
    std::erase_if(_fading, [](const Ref<Graphic>& g) { return !g || !g->IsActiveAndEnabled() || !g->StepFade(); });
}

} // namespace engine
