#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderLayer.h"
#include "platform/scene/ComponentSet.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RuntimeSystem.h"

namespace engine {

class Camera;
class Runtime;
class SpriteRenderer;

// Sprites, cameras and overlay layers of one runtime. Every frame it works out which
// sprite renderers the main camera sees (with or without a backend, so headless runs
// wake and sleep objects the same way) and, given a backend, draws the world and then
// the layers. Headless runs may draw only the frames whose picture is asked for.
class RenderSystem final : public RuntimeSystem {
public:
    static constexpr PixelSize DEFAULT_SCREEN_SIZE{1280, 720};

    explicit RenderSystem(Runtime&) {}

    // The backend is shared with whoever drives the window's events.
    void SetBackend(std::shared_ptr<RenderBackend> backend) { _backend = std::move(backend); }
    RenderBackend* GetBackend() const { return _backend.get(); }
    // The backend's output size, or the headless screen size when there is none.
    PixelSize GetScreenSize() const;
    void SetHeadlessScreenSize(PixelSize size);

    Camera* GetMainCamera() const;

    // When set, a frame is drawn only after RequestDraw; visibility and the layers'
    // preparation still run every frame. A window draws every frame.
    void SetDrawOnRequestOnly(bool onRequestOnly) { _drawOnRequestOnly = onRequestOnly; }
    // The picture of the current frame is needed (of the next one once this one is drawn).
    void RequestDraw() { _drawRequested = true; }
    // Whether the backend holds the picture of the last frame.
    bool IsPictureCurrent() const { return _pictureIsCurrent; }
    // Draws and presents the scene as it stands, between frames.
    void DrawNow();

    void AddLayer(RenderLayer& layer);
    void RemoveLayer(RenderLayer& layer);

    void Register(SpriteRenderer& renderer);
    void Unregister(SpriteRenderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);

    void UpdateVisibility() override;
    void Draw() override;
    void EndFrame() override;

private:
    void DrawWorld(RenderContext& context, const Camera& camera) const;
    void DrawSprite(RenderContext& context, const Camera& camera, const SpriteRenderer& renderer) const;
    static void NotifyVisibility(SpriteRenderer& renderer, bool visible);

    std::shared_ptr<RenderBackend> _backend;
    PixelSize _headlessSize = DEFAULT_SCREEN_SIZE;
    ComponentSet<SpriteRenderer> _renderers;
    std::vector<Ref<Camera>> _cameras;
    std::vector<RenderLayer*> _layers;
    uint64_t _nextCreationIndex = 0;
    bool _drewThisFrame = false;
    bool _drawOnRequestOnly = false;
    bool _drawRequested = false;
    bool _pictureIsCurrent = false;
};

} // namespace engine
