#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderLayer.h"
#include "platform/render/VisibilityGrid.h"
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
// Visibility is kept by change: a pass looks only at the renderers that changed, and
// when the view moved, at those it saw and those the grid files under the new view.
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
    // What the main camera sees, in world units; none without a camera.
    std::optional<Rect> GetView() const;

    // When set, a frame is drawn only after RequestDraw; visibility and the layers'
    // preparation still run every frame. A window draws every frame.
    void SetDrawOnRequestOnly(bool onRequestOnly) { _drawOnRequestOnly = onRequestOnly; }
    // The picture of the current frame is needed (of the next one once this one is drawn).
    void RequestDraw() { _drawRequested = true; }
    // Whether the backend holds the picture of the last frame.
    bool IsPictureCurrent() const { return _pictureIsCurrent; }
    // Draws and presents the scene as it stands, between frames.
    void DrawNow();
    // What drawing the last drawn frame cost (sprites of the world, draw calls and texture
    // switches of the world and the layers).
    const DrawStats& GetLastDrawStats() const { return _lastStats; }
    // Totals over every frame drawn so far, and the number of those frames.
    const DrawStats& GetTotalDrawStats() const { return _totalStats; }
    int64_t GetFramesDrawn() const { return _framesDrawn; }

    void AddLayer(RenderLayer& layer);
    void RemoveLayer(RenderLayer& layer);

    void Register(SpriteRenderer& renderer);
    void Unregister(SpriteRenderer& renderer);
    // The renderer's visibility may have changed; the next pass looks at it again.
    void NoteChange(SpriteRenderer& renderer);
    // For tests: whether every renderer with no change pending is as visible as a look at
    // all of them against the last pass's view finds.
    bool VisibilityMatchesFullPass() const;
    void Register(Camera& camera);
    void Unregister(Camera& camera);

    void UpdateVisibility() override;
    void Draw() override;
    void EndFrame() override;
    // The last scene's art goes once the new scene has been drawn without it.
    void SceneEntered() override;

    // How far back in the draw list a sprite may move to join a batch of its texture: the
    // batches and sprites looked at on the way.
    static constexpr int BATCH_LOOKBACK = 128;
    // Frames the view's density must hold before software drawing rasterises sprites at
    // their drawn size (a zoom would otherwise rasterise them anew every frame).
    static constexpr int STEADY_DENSITY_FRAMES = 30;

private:
    // A sprite ready to draw: its texture, placement and screen box. Sprites of one
    // batch share a texture; `next` links them in drawing order.
    struct DrawItem {
        const SpriteRenderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        DrawParams params;
        SDL_FPoint centre{};
        SDL_FRect box{};
        float depth = 0.0f;
        int next = -1;
    };
    struct Batch {
        SDL_Texture* texture;
        int first;
        int last;
        // Around the screen boxes of its items.
        SDL_FRect box;
    };

    void DrawWorld(RenderContext& context, const Camera& camera);
    bool PrepareSprite(RenderContext& context, const Camera& camera, const SpriteRenderer& renderer, DrawItem& item) const;
    // Groups the sorted items by texture where no overlap can tell the difference.
    void GroupByTexture();
    static void NotifyVisibility(SpriteRenderer& renderer, bool visible);
    void Recheck(SpriteRenderer& renderer, const std::optional<Rect>& view);
    void SetVisible(SpriteRenderer& renderer, bool visible);

    std::shared_ptr<RenderBackend> _backend;
    PixelSize _headlessSize = DEFAULT_SCREEN_SIZE;
    ComponentSet<SpriteRenderer> _renderers;
    std::vector<Ref<Camera>> _cameras;
    std::vector<RenderLayer*> _layers;
    // Scratch of every frame, kept to spare the allocations.
    std::vector<RenderLayer*> _sortedLayers;
    std::vector<Ref<SpriteRenderer>> _visibilityChanges;
    std::vector<SpriteRenderer*> _changed;
    std::vector<SpriteRenderer*> _visible;
    std::vector<SpriteRenderer*> _scratch;
    VisibilityGrid _grid;
    std::optional<Rect> _lastView;
    uint64_t _visibilityPass = 0;
    std::vector<DrawItem> _items;
    std::vector<Batch> _batches;
    float _viewDensity = 0.0f;
    int _steadyDensityFrames = 0;
    DrawStats _lastStats;
    DrawStats _totalStats;
    int64_t _framesDrawn = 0;
    uint64_t _nextCreationIndex = 0;
    bool _drewThisFrame = false;
    bool _drawOnRequestOnly = false;
    bool _drawRequested = false;
    bool _pictureIsCurrent = false;
};

} // namespace engine
