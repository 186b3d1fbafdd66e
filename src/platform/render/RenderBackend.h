#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/render/MirrorCache.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"

namespace engine {

// Where frames are drawn: an SDL renderer with its textures. The render system calls
// BeginFrame, draws through the renderer, then Present at the end of the frame.
class RenderBackend {
public:
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    SDL_Renderer* GetRenderer() const { return _renderer; }
    TextureCache& GetTextures() { return *_textures; }
    MirrorCache& GetMirrors() { return *_mirrors; }
    // Output size in pixels (on a high-density display, more than the window's size).
    PixelSize GetOutputSize() const;

    // Prepares the surface that this frame is drawn into.
    virtual void BeginFrame() {}
    // Shows the frame that was drawn.
    virtual void Present() {}
    // The surface a software renderer draws the frame into, when the backend can tell;
    // drawing may write into it directly (RenderContext).
    virtual SDL_Surface* GetSoftwareFrame() const { return nullptr; }

    // The pixels of the last frame drawn; empty when they cannot be read.
    std::optional<PixelImage> ReadPixels();
    // False, with the reason in `error`, when nothing was written.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);

protected:
    RenderBackend() = default;
    // Takes ownership of the renderer.
    void AttachRenderer(SDL_Renderer* renderer);
    // Frees the textures and the renderer; backends call it before freeing what the
    // renderer draws into.
    void DestroyRenderer();
    // The texture the frame is drawn into, or null for the renderer's own output.
    virtual SDL_Texture* GetFrameTarget() const { return nullptr; }

private:
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<MirrorCache> _mirrors;
};

} // namespace engine
