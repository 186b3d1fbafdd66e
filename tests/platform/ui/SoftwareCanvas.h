#pragma once
#include <SDL.h>

#include <memory>

#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/CanvasSystem.h"

// An offscreen software renderer on a surface that draws the canvases as the render
// system does, for reading back the pixels. The runtime must go before it.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          textures(std::make_unique<engine::TextureCache>(renderer))
    {
    }
    ~SoftwareCanvas()
    {
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Paint(engine::Runtime& runtime)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        engine::RenderContext context(renderer, *textures, {surface->w, surface->h});
        runtime.GetSystem<engine::CanvasSystem>().Render(context);
        SDL_RenderFlush(renderer);
    }
    // 0xRRGGBB at a pixel counted from the bottom left.
    Uint32 At(int x, int y) const
    {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + (surface->h - 1 - y) * surface->pitch;
        return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<engine::TextureCache> textures;
};
