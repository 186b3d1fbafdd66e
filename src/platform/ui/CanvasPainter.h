#pragma once
#include <span>

#include "platform/input/ScreenRect.h"
#include "platform/scene/Color.h"
#include "platform/ui/SpriteTexture.h"

namespace engine {

class TextImage;

// A corner of a triangle: screen pixels, and the matching point of the sprite (0..1
// across it, origin at the bottom left).
struct CanvasVertex {
    Vector2 position;
    Vector2 uv;
};

// What canvas elements draw with. Everything is in screen pixels with the origin at the
// bottom left; colours have straight alpha and blend over what is there.
class CanvasPainter {
public:
    virtual ~CanvasPainter() = default;
    virtual void FillRect(const ScreenRect& area, Color colour) = 0;
    // The part of the sprite (0..1 across it) stretched over the area, tinted.
    virtual void DrawSprite(const SpriteTexture& sprite, const ScreenRect& part, const ScreenRect& area, Color tint) = 0;
    // Three vertices per triangle; textured by the sprite when given, else plain colour.
    virtual void DrawTriangles(const SpriteTexture* sprite, std::span<const CanvasVertex> vertices, Color tint) = 0;
    // Rendered text (white with coverage in alpha) at its own size, tinted.
    virtual void DrawText(const TextImage& text, const ScreenRect& area, Color tint) = 0;
};

} // namespace engine
