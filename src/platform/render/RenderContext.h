#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/render/MirrorCache.h"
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
    // Drawn the same way (size, turn, mirroring) in the frame before: software drawing
    // may keep the turned image for the next frames.
    bool steady = false;
};

// What one frame's drawing cost the renderer: images and rectangles handed to it, and how
// often the image changed between two of them (an accelerated renderer binds a texture
// each time, and cannot batch across it).
struct DrawStats {
    int64_t sprites = 0;
    int64_t drawCalls = 0;
    int64_t textureSwitches = 0;

    void CountDraw(const SDL_Texture* texture)
    {
        ++drawCalls;
        if (drawCalls == 1 || texture != _lastTexture) ++textureSwitches;
        _lastTexture = texture;
    }

private:
    const SDL_Texture* _lastTexture = nullptr;
};

// What one frame's drawing code gets: the SDL renderer, the output size and helpers.
class RenderContext {
public:
    // Counts into `stats` when given, else into a tally of its own. Software drawing takes
    // mirrored images from `mirrors` when given, and writes unturned copies of readable
    // textures (TextureCache's) straight into `frame`, the surface the renderer draws into.
    RenderContext(SDL_Renderer* renderer, TextureCache& textures, PixelSize outputSize, DrawStats* stats = nullptr,
                  MirrorCache* mirrors = nullptr, SDL_Surface* frame = nullptr)
        : _renderer(renderer), _textures(textures), _outputSize(outputSize), _stats(stats ? *stats : _ownStats),
          _mirrors(mirrors), _frame(frame), _software(RendersInSoftware(renderer))
    {
    }
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* GetRenderer() const { return _renderer; }
    PixelSize GetOutputSize() const { return _outputSize; }
    TextureCache& GetTextures() const { return _textures; }
    // Drawing done straight through the SDL renderer reports itself here.
    DrawStats& GetStats() const { return _stats; }

    // Draws a region of a texture (the whole texture when `source` is null).
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const DrawParams& params) const;
    // How far from the drawn size an atlas page may be and still serve a sprite asked for
    // at its exact size.
    static constexpr float DRAWN_SIZE_SLACK = 0.03f;

    // The sprite's pixels for a destination of that size (its atlas page when it has one),
    // rasterised at exactly that size when asked and no page is within DRAWN_SIZE_SLACK of
    // it (so that software drawing blits it unscaled); empty when it cannot be drawn.
    TextureRegion GetSpriteTexture(const Sprite& sprite, const SDL_FRect& destination, bool exactSize = false) const;
    bool IsSoftware() const { return _software; }
    // Draws a sprite rasterised for the destination's size.
    void DrawSprite(const Sprite& sprite, const DrawParams& params) const;
    void FillRect(const SDL_FRect& rect, Color color) const;
    void Clear(Color color) const;

    static bool RendersInSoftware(SDL_Renderer* renderer);

private:
    // Copies the unturned part, mirrored as asked, into the frame itself; false when the
    // texture's pixels or the frame cannot be reached, for the renderer to draw it.
    bool CopyIntoFrame(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& destination, Color color, bool flipX,
                       bool flipY) const;
    // Draws the part turned (and mirrored, scaled) as `p` asks straight into the frame;
    // false when the texture's pixels or the frame cannot be reached.
    bool CopyTurnedIntoFrame(SDL_Texture* texture, const SDL_Rect& part, const DrawParams& p) const;
    // Whether drawing may write into the frame's pixels itself: the renderer draws into it
    // now (no other target), in a layout PixelBlit knows, with nothing of the renderer's
    // still to be drawn.
    bool FrameIsWritable() const;

    SDL_Renderer* _renderer;
    TextureCache& _textures;
    PixelSize _outputSize;
    DrawStats _ownStats;
    DrawStats& _stats;
    MirrorCache* _mirrors;
    SDL_Surface* _frame;
    bool _software;
};

} // namespace engine
