#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/ui/CanvasPainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderContext;

// Paints canvases with an SDL renderer (a window's or a software one on a surface).
// Texts become textures that are kept while they are drawn in consecutive frames.
// Destroy the painter before its renderer.
class SdlCanvasPainter final : public CanvasPainter {
public:
    explicit SdlCanvasPainter(SDL_Renderer* renderer);
    ~SdlCanvasPainter() override;
    SdlCanvasPainter(const SdlCanvasPainter&) = delete;
    SdlCanvasPainter& operator=(const SdlCanvasPainter&) = delete;

    // Around each frame's painting: the output size is read at the start, and the
    // textures of texts not drawn since are dropped at the end. Rectangles of whole texels
    // are drawn through the context (the software renderer's fast path, and its counts).
    void BeginFrame(RenderContext& context);
    void EndFrame();
    SDL_Renderer* GetRenderer() const { return _renderer; }

    void FillRect(const ScreenRect& area, Color colour) override;
    void DrawSprite(const SpriteTexture& sprite, const ScreenRect& part, const ScreenRect& area, Color tint) override;
    void DrawTriangles(const SpriteTexture* sprite, std::span<const CanvasVertex> vertices, Color tint) override;
    void DrawText(const TextImage& text, const ScreenRect& area, Color tint) override;

private:
    struct CachedText {
        SDL_Texture* texture;
        bool used;
    };
    void Quad(const SpriteTexture* sprite, const ScreenRect& part, const ScreenRect& area, Color tint);

    SDL_Renderer* _renderer;
    RenderContext* _context = nullptr;
    int _outputHeight = 0;
    std::unordered_map<uint64_t, CachedText> _texts;
};

} // namespace engine
