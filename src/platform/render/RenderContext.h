#pragma once
#include <SDL.h>

#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Color.h"

namespace engine {

// Pixel size of a drawing surface.
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// How to place an image on the output: destination in output pixels (origin top left,
// y down), tint, clockwise rotation in degrees about `centre` (relative to the
// destination's corner; the destination's middle when null) and mirroring.
struct DrawParams {
    SDL_FRect destination{};
    Color color = Color::White();
    float angle = 0.0f;
    const SDL_FPoint* centre = nullptr;
    bool flipX = false;
    bool flipY = false;
};

// What one frame's drawing code gets: the SDL renderer, the output size and helpers.
class RenderContext {
public:
    RenderContext(SDL_Renderer* renderer, TextureCache& textures, PixelSize outputSize)
        : _renderer(renderer), _textures(textures), _outputSize(outputSize)
    {
    }

    SDL_Renderer* GetRenderer() const { return _renderer; }
    PixelSize GetOutputSize() const { return _outputSize; }
    TextureCache& GetTextures() const { return _textures; }

    // Draws a region of a texture (the whole texture when `source` is null).
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const DrawParams& params) const;
    // Draws a sprite rasterised for the destination's size.
    void DrawSprite(const Sprite& sprite, const DrawParams& params) const;
    void FillRect(const SDL_FRect& rect, Color color) const;
    void Clear(Color color) const;

private:
    SDL_Renderer* _renderer;
    TextureCache& _textures;
    PixelSize _outputSize;
};

} // namespace engine
