#pragma once

namespace engine {

class RenderContext;

// Drawing on top of the world (the user interface), in ascending layer order. A layer
// registers itself with RenderSystem::AddLayer and must remove itself before it goes.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual int GetLayerOrder() const = 0;
    virtual void Render(RenderContext& context) = 0;
    // Instead of Render on a frame that is not drawn: whatever the game reads of the layer
    // (its layout) must be as it would be after drawing.
    virtual void Prepare() {}
};

} // namespace engine
