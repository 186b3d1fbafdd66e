#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/RenderLayer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RuntimeSystem.h"
#include "platform/scene/Vector2.h"
#include "platform/ui/SpriteTexture.h"

namespace engine {

class Canvas;
class CanvasPainter;
class Graphic;
class InputSystem;
class Runtime;
class SdlCanvasPainter;
class Sprite;
class TextureCache;

// The canvases of the runtime: their layout for the current screen (as the input system
// measures it, so that layout and pointers agree), the graphics in drawing order, hit
// tests and alpha fades. It is the render system's top layer for the life of the runtime
// and draws every canvas there with that frame's renderer, which must outlive the runtime.
class CanvasSystem final : public RuntimeSystem, public RenderLayer {
public:
    static constexpr int LAYER_ORDER = 1000;

    explicit CanvasSystem(Runtime& runtime);
    ~CanvasSystem() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Lays out every active canvas and lists its graphics in drawing order.
    void Layout();
    // The topmost active raycast target whose rectangle holds the point (screen pixels).
    Graphic* Raycast(Vector2 screenPoint) const;

    // While drawing: the texture of a sprite rasterised for the given size in pixels; its
    // texture null while it is being made off the frame, none when it cannot be drawn.
    std::optional<SpriteTexture> FindSprite(const Sprite& sprite, Vector2 pixelSize) const;

    void TrackFade(Graphic& graphic);
    // Advances the alpha fades.
    void Animate() override;

    int GetLayerOrder() const override { return LAYER_ORDER; }
    // Lays out and draws every canvas, lowest sort order first.
    void Render(RenderContext& context) override;
    // Lays out only, on frames that are not drawn.
    void Prepare() override { Layout(); }

private:
    void Paint(CanvasPainter& painter);

    InputSystem& _input;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<Graphic>> _drawOrder;
    std::vector<Ref<Graphic>> _fading;
    std::unique_ptr<SdlCanvasPainter> _painter;
    TextureCache* _textures = nullptr;
};

} // namespace engine
