#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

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
struct ScreenMetrics;

// The canvases of the runtime: their layout for the current screen (the one the input
// system measures), the graphics in drawing order, hit tests, alpha fades and painting.
class CanvasSystem final : public RuntimeSystem {
public:
    // Finds the texture of a sprite by resource path; empty when there is none.
    using SpriteSource = std::function<std::optional<SpriteTexture>(std::string_view resourcePath)>;

    explicit CanvasSystem(Runtime& runtime);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    const ScreenMetrics& GetScreen() const;
    // Lays out every active canvas and lists its graphics in drawing order.
    void Layout();
    // The topmost active raycast target whose rectangle holds the point (screen pixels).
    Graphic* Raycast(Vector2 screenPoint) const;
    // Lays out and draws every canvas.
    void Paint(CanvasPainter& painter);

    // Until a source is set, images with a sprite draw their plain colour.
    void SetSpriteSource(SpriteSource source) { _spriteSource = std::move(source); }
    std::optional<SpriteTexture> FindSprite(std::string_view resourcePath) const;

    void TrackFade(Graphic& graphic);
    // Advances the alpha fades.
    void Animate() override;

private:
    InputSystem& _input;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<Graphic>> _drawOrder;
    std::vector<Ref<Graphic>> _fading;
    SpriteSource _spriteSource;
};

} // namespace engine
