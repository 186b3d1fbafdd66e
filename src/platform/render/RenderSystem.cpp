#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <optional>

#include "platform/app/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace engine {

PixelSize RenderSystem::GetScreenSize() const
{
    if (_backend) {
        PixelSize output = _backend->GetOutputSize();
        if (output.width > 0 && output.height > 0) return output;
    }
    return _headlessSize;
}

void RenderSystem::SetHeadlessScreenSize(PixelSize size)
{
    _headlessSize = {std::max(size.width, 1), std::max(size.height, 1)};
}

Camera* RenderSystem::GetMainCamera() const
{
    Camera* first = nullptr;
    for (auto& ref : _cameras) {
        Camera* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->GetGameObject().CompareTag(Camera::MAIN_CAMERA_TAG)) return c;
        if (!first) first = c;
    }
    return first;
}

void RenderSystem::AddLayer(RenderLayer& layer)
{
    if (std::find(_layers.begin(), _layers.end(), &layer) == _layers.end()) _layers.push_back(&layer);
}

void RenderSystem::RemoveLayer(RenderLayer& layer) { std::erase(_layers, &layer); }

void RenderSystem::Register(SpriteRenderer& renderer)
{
    renderer._creationIndex = _nextCreationIndex++;
    _renderers.Add(renderer);
}

void RenderSystem::Unregister(SpriteRenderer& renderer)
{
    _renderers.Remove(renderer);
}

void RenderSystem::Register(Camera& camera) { _cameras.emplace_back(&camera); }

void RenderSystem::Unregister(Camera& camera)
{
    std::erase_if(_cameras, [&](const Ref<Camera>& c) { return !c || c == &camera; });
}

// ---------------------------------------------------------------- visibility

void RenderSystem::UpdateVisibility()
{
    Camera* camera = GetMainCamera();
    std::optional<Rect> view;
    if (camera) view = camera->GetViewRect();
    // Callbacks may create or destroy renderers; walk a copy.
    std::vector<Ref<SpriteRenderer>> renderers = _renderers.Items();
    for (auto& ref : renderers) {
        SpriteRenderer* r = ref.Get();
        if (!r) continue;
        bool leaving = r->GetGameObject().IsDestroying();
        bool visible = view && !leaving && r->IsActiveAndEnabled() && r->GetBounds().Overlaps(*view);
        if (visible == r->_isVisible) continue;
        r->_isVisible = visible;
        if (!leaving) NotifyVisibility(*r, visible);
    }
}

void RenderSystem::NotifyVisibility(SpriteRenderer& renderer, bool visible)
{
    std::vector<Ref<Component>> components;
    for (auto& c : renderer.GetGameObject().GetAllComponents()) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || !c->GetEnabled()) continue;
        Runtime::Guard(*c, [&] {
            if (visible) c->OnBecameVisible();
            else c->OnBecameInvisible();
        });
    }
}

// ---------------------------------------------------------------- drawing

void RenderSystem::Draw()
{
    if (!_backend) return;
    std::vector<RenderLayer*> layers = _layers;
    std::stable_sort(layers.begin(), layers.end(),
                     [](RenderLayer* a, RenderLayer* b) { return a->GetLayerOrder() < b->GetLayerOrder(); });
    if (_drawOnRequestOnly && !_drawRequested) {
        for (RenderLayer* layer : layers) layer->Prepare();
        _pictureIsCurrent = false;
        return;
    }
    _drawRequested = false;
    _backend->BeginFrame();
    RenderContext context(_backend->GetRenderer(), _backend->GetTextures(), _backend->GetOutputSize());
    Camera* camera = GetMainCamera();
    context.Clear(camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f});
    if (camera) DrawWorld(context, *camera);
    for (RenderLayer* layer : layers) {
        try {
            layer->Render(context);
        } catch (const std::exception& e) {
            Log::Error(std::string("Drawing a layer failed: ") + e.what());
        }
    }
    _drewThisFrame = true;
    _pictureIsCurrent = true;
}

void RenderSystem::DrawNow()
{
    RequestDraw();
    Draw();
    EndFrame();
}

void RenderSystem::EndFrame()
{
    if (!_backend || !_drewThisFrame) return;
    _drewThisFrame = false;
    _backend->Present();
    _backend->GetTextures().EndFrame();
}

void RenderSystem::DrawWorld(RenderContext& context, const Camera& camera) const
{
    struct Item {
        const SpriteRenderer* renderer;
        float depth;
    };
    std::vector<Item> items;
    for (auto& ref : _renderers.Items()) {
        const SpriteRenderer* r = ref.Get();
        if (r && r->_isVisible && r->IsActiveAndEnabled() && r->GetSprite())
            items.push_back({r, r->GetTransform().GetPosition().z});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.renderer->GetCreationIndex() < b.renderer->GetCreationIndex();
    });
    for (const Item& item : items) DrawSprite(context, camera, *item.renderer);
}

void RenderSystem::DrawSprite(RenderContext& context, const Camera& camera, const SpriteRenderer& r) const
{
    const Transform& t = r.GetTransform();
    Vector3 scale = t.GetLossyScale();
    Rect local = r.GetLocalRect();
    // A negative scale mirrors the area and the image, like a flip.
    auto span = [](float a, float b, float s) { return std::pair{std::min(a * s, b * s), std::max(a * s, b * s)}; };
    auto [x0, x1] = span(local.min.x, local.max.x, scale.x);
    auto [y0, y1] = span(local.min.y, local.max.y, scale.y);
    float k = camera.GetPixelsPerUnit();
    if ((x1 - x0) * k <= 0.0f || (y1 - y0) * k <= 0.0f) return;
    Vector3 pivot = camera.WorldToScreenPoint(t.GetPosition());
    float pivotY = static_cast<float>(context.GetOutputSize().height) - pivot.y;
    SDL_FPoint centre{-x0 * k, y1 * k};
    DrawParams p;
    p.destination = {pivot.x + x0 * k, pivotY - y1 * k, (x1 - x0) * k, (y1 - y0) * k};
    p.color = r.color;
    p.angle = -t.GetRotation();
    p.centre = &centre;
    p.flipX = r.flipX != (scale.x < 0.0f);
    p.flipY = r.flipY != (scale.y < 0.0f);
    context.DrawSprite(*r.GetSprite(), p);
}

} // namespace engine
