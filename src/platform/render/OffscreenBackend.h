#pragma once
#include "platform/render/RenderBackend.h"
#include "platform/render/SurfacePtr.h"

namespace engine {

// Draws into a surface in memory with SDL's software renderer: needs no display, so
// headless runs can take screenshots of any frame.
class OffscreenBackend final : public RenderBackend {
public:
    static constexpr int MAX_SIDE = 8192;

    // Throws std::runtime_error when the size is out of range or SDL fails.
    OffscreenBackend(int width, int height);
    ~OffscreenBackend() override;

    SDL_Surface* GetSoftwareFrame() const override { return _surface.get(); }

private:
    SurfacePtr _surface;
};

} // namespace engine
