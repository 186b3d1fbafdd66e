/*
 * Ties an SDL renderer to the two texture caches built on it, and copies drawn frames back into
 * memory. The caches exist only between AttachRenderer and DestroyRenderer, so their getters must
 * not be called outside that span. SaveScreenshot goes through ReadPixels.
 */
#include "platform/render/RenderBackend.h"

namespace engine {

RenderBackend::~RenderBackend() { DestroyRenderer(); }

void RenderBackend::DestroyRenderer()
{
    // Textures belong to the renderer: free them first.
    _mirrors.reset();
    _textures.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    // The null lets the base destructor repeat this call after a backend's own without destroying
    // the renderer twice.
    _renderer = nullptr;
}

void RenderBackend::AttachRenderer(SDL_Renderer* renderer)
{
    // Sprites are drawn scaled: filter them smoothly. Read when textures are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    _renderer = renderer;
    _textures = std::make_unique<TextureCache>(renderer);
    _mirrors = std::make_unique<MirrorCache>(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

PixelSize RenderBackend::GetOutputSize() const
{
    PixelSize size;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &size.width, &size.height);
    return size;
}

std::optional<PixelImage> RenderBackend::ReadPixels()
{
    // Remembered so that reading a backend's frame texture leaves the caller's target as it was,
    // even when the read fails.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_Texture* frame = GetFrameTarget();
    if (frame && SDL_SetRenderTarget(_renderer, frame) != 0) return std::nullopt;
    PixelImage image;
    SDL_GetRendererOutputSize(_renderer, &image.width, &image.height);
    bool read = false;
    if (image.width > 0 && image.height > 0) {
        // Rows are packed, so the pitch passed below is exactly four bytes times the width.
        image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
        read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) == 0;
    }
    if (frame) SDL_SetRenderTarget(_renderer, previous);
    if (!read) return std::nullopt;
    return image;
}

bool RenderBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error)
{
    std::optional<PixelImage> image = ReadPixels();
    if (!image) {
        if (error) *error = std::string("the frame cannot be read: ") + SDL_GetError();
        return false;
    }
    return image->SavePng(file, error);
}

} // namespace engine
