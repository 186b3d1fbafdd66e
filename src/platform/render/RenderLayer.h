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
};

} // namespace engine
