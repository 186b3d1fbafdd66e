/*
 * Keeps track of which sprites the main camera sees, and draws them with the layers on top.
 * Changed renderers are noted in a list; UpdateVisibility works it off, tests them against the
 * view and tells their components what appeared or vanished. Draw then turns the visible sprites
 * into items, sorts them, groups them by texture and hands them to a RenderContext, and EndFrame
 * shows the result. UpdateVisibility has to run before Draw, which relies on its visible flags and
 * its count of frames at a steady density.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/app/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace engine {

PixelSize RenderSystem::GetScreenSize() const
{
    // A backend whose output has no area yet counts as none, so callers get the headless size,
    // whose sides SetHeadlessScreenSize keeps at 1 or more.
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
        // A tagged camera wins even when registered after others; the first active one in
        // registration order is only the fallback.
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
    // The index breaks ties in DrawWorld's sort, so a renderer registered again moves behind its
    // equals in that order, and so is drawn after them.
    renderer._creationIndex = _nextCreationIndex++;
    _renderers.Add(renderer);
}

void RenderSystem::Unregister(SpriteRenderer& renderer)
{
    _renderers.Remove(renderer);
    _grid.Remove(renderer);
    // A level's teardown unregisters thousands: the noted entry is blanked, not searched.
    if (renderer._changeNoted) _changed[renderer._changeSlot] = nullptr;
    renderer._changeNoted = false;
    // SetVisible is called here to take the renderer off the visible list; the flag itself is put
    // back as it was, and no callback is told.
    bool wasVisible = renderer._isVisible;
    SetVisible(renderer, false);
    renderer._isVisible = wasVisible;
}

void RenderSystem::NoteChange(SpriteRenderer& renderer)
{
    // The list only grows until UpdateVisibility takes it, so this slot stays right for Unregister
    // to blank.
    renderer._changeSlot = _changed.size();
    _changed.push_back(&renderer);
}

void RenderSystem::Register(Camera& camera) { _cameras.emplace_back(&camera); }

void RenderSystem::Unregister(Camera& camera)
{
    std::erase_if(_cameras, [&](const Ref<Camera>& c) { return !c || c == &camera; });
}

// ---------------------------------------------------------------- visibility

std::optional<Rect> RenderSystem::GetView() const
{
    Camera* camera = GetMainCamera();
    return camera ? std::optional<Rect>(camera->GetViewRect()) : std::nullopt;
}

void RenderSystem::UpdateVisibility()
{
    Camera* camera = GetMainCamera();
    std::optional<Rect> view = GetView();
    float density = camera ? camera->GetPixelsPerUnit() : 0.0f;
    // Counts passes in a row with the same density, up to the limit; any zoom starts it again from
    // 0. PrepareSprite asks for rasters of the exact size only once the limit is reached, so none
    // are made for sizes that last a single frame of a zoom.
    if (density != _viewDensity) _steadyDensityFrames = 0;
    else if (_steadyDensityFrames < STEADY_DENSITY_FRAMES) ++_steadyDensityFrames;
    _viewDensity = density;
    ++_visibilityPass;
    _visibilityChanges.clear();
    // Only what changed, and with a new view what may enter or leave it, is looked at: a
    // renderer that did not change keeps its answer for the view it was tested against.
    _scratch.swap(_changed);
    for (SpriteRenderer* r : _scratch) {
        if (!r) continue;
        r->_changeNoted = false;
        _grid.Place(*r, r->GetBounds());
        Recheck(*r, view);
    }
    _scratch.clear();
    auto sameView = [](const std::optional<Rect>& a, const std::optional<Rect>& b) {
        return a.has_value() == b.has_value() && (!a || (a->min == b->min && a->max == b->max));
    };
    if (!sameView(view, _lastView)) {
        // Recheck adds to and removes from _visible, so the loop runs over a copy. These are the
        // ones that may leave the view; the grid visit below finds those that may enter it. With
        // no view, the first loop alone hides everything.
        _scratch.assign(_visible.begin(), _visible.end());
        for (SpriteRenderer* r : _scratch) Recheck(*r, view);
        _scratch.clear();
        if (view) _grid.Visit(*view, [&](SpriteRenderer& r) { Recheck(r, view); });
        _lastView = view;
    }
    // Told in the order of the renderer list, as a pass over all of them would.
    std::sort(_visibilityChanges.begin(), _visibilityChanges.end(), [&](const auto& a, const auto& b) {
        return _renderers.IndexOf(*a.Get()) < _renderers.IndexOf(*b.Get());
    });
    // Callbacks may create or destroy renderers: told after the pass, from a list of their own.
    for (const Ref<SpriteRenderer>& ref : _visibilityChanges) {
        SpriteRenderer* r = ref.Get();
        if (r && !r->GetGameObject().IsDestroying()) NotifyVisibility(*r, r->_isVisible);
    }
    _visibilityChanges.clear();
}

void RenderSystem::Recheck(SpriteRenderer& r, const std::optional<Rect>& view)
{
    // One renderer can be reached as changed, as visible and through the grid in the same pass;
    // the pass number lets only the first visit count, so it is noted for callbacks at most once.
    if (r._visibilityPass == _visibilityPass) return;
    r._visibilityPass = _visibilityPass;
    bool leaving = r.GetGameObject().IsDestroying();
    bool visible = view && !leaving && r.IsActiveAndEnabled() && r.GetBounds().Overlaps(*view);
    if (visible == r._isVisible) return;
    SetVisible(r, visible);
    // A renderer being destroyed is hidden without its components being told.
    if (!leaving) _visibilityChanges.emplace_back(&r);
}

void RenderSystem::SetVisible(SpriteRenderer& r, bool visible)
{
    r._isVisible = visible;
    // SIZE_MAX marks a renderer that is not in _visible, so a repeated call neither adds it twice
    // nor removes it twice.
    if (visible && r._visibleSlot == SIZE_MAX) {
        r._visibleSlot = _visible.size();
        _visible.push_back(&r);
    } else if (!visible && r._visibleSlot != SIZE_MAX) {
        // The last entry fills the gap, so removal needs no search or shift: taking A from [A, B,
        // C] gives [C, B], with C's slot now 0. When the renderer is itself the last, its slot is
        // written here first, so SIZE_MAX must be set after.
        SpriteRenderer* last = _visible.back();
        _visible[r._visibleSlot] = last;
        last->_visibleSlot = r._visibleSlot;
        _visible.pop_back();
        r._visibleSlot = SIZE_MAX;
    }
}

bool RenderSystem::VisibilityMatchesFullPass() const
{
    // Compares with the view the stored answers were made for, not the camera's present one.
    // Renderers with a change still noted are passed over, as their answer is due to be renewed.
    const std::optional<Rect>& view = _lastView;
    for (const Ref<SpriteRenderer>& ref : _renderers.Items()) {
        const SpriteRenderer* r = ref.Get();
        if (!r || r->_changeNoted) continue;
        bool visible = view && !r->GetGameObject().IsDestroying() && r->IsActiveAndEnabled() && r->FreshBounds().Overlaps(*view);
        if (visible != r->_isVisible) return false;
    }
    return true;
}

void RenderSystem::NotifyVisibility(SpriteRenderer& renderer, bool visible)
{
    // The callbacks may add or destroy components, so the loop goes over references of its own and
    // looks at each again just before its turn.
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
    _sortedLayers.assign(_layers.begin(), _layers.end());
    // The copy leaves _layers in the order of adding, and the stable sort keeps that order among
    // layers of equal rank.
    std::stable_sort(_sortedLayers.begin(), _sortedLayers.end(),
                     [](RenderLayer* a, RenderLayer* b) { return a->GetLayerOrder() < b->GetLayerOrder(); });
    // A skipped frame leaves _drewThisFrame alone, so EndFrame does not present for it.
    if (_drawOnRequestOnly && !_drawRequested) {
        for (RenderLayer* layer : _sortedLayers) layer->Prepare();
        _pictureIsCurrent = false;
        return;
    }
    // Cleared before drawing rather than after, so a request raised while a layer renders holds
    // for the next frame.
    _drawRequested = false;
    _backend->BeginFrame();
    DrawStats stats;
    RenderContext context(_backend->GetRenderer(), _backend->GetTextures(), _backend->GetOutputSize(), &stats,
                          &_backend->GetMirrors(), _backend->GetSoftwareFrame());
    Camera* camera = GetMainCamera();
    context.Clear(camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f});
    if (camera) DrawWorld(context, *camera);
    for (RenderLayer* layer : _sortedLayers) {
        // A layer that throws a standard exception costs only the rest of its own drawing; the
        // layers above it still follow.
        try {
            layer->Render(context);
        } catch (const std::exception& e) {
            Log::Error(std::string("Drawing a layer failed: ") + e.what());
        }
    }
    _lastStats = stats;
    _totalStats.sprites += stats.sprites;
    _totalStats.drawCalls += stats.drawCalls;
    _totalStats.textureSwitches += stats.textureSwitches;
    ++_framesDrawn;
    _drewThisFrame = true;
    _pictureIsCurrent = true;
}

void RenderSystem::DrawNow()
{
    // Without the request, Draw would only prepare the layers when drawing is on request.
    RequestDraw();
    Draw();
    EndFrame();
}

void RenderSystem::SceneEntered()
{
    if (_backend) _backend->GetTextures().DropWhatTheNextFrameLeaves();
}

void RenderSystem::EndFrame()
{
    if (!_backend || !_drewThisFrame) return;
    // Cleared at once, so a second call without a Draw between does not present again or age the
    // caches twice.
    _drewThisFrame = false;
    _backend->Present();
    _backend->GetTextures().EndFrame();
    _backend->GetMirrors().EndFrame();
}

void RenderSystem::DrawWorld(RenderContext& context, const Camera& camera)
{
    _items.clear();
    for (const Ref<SpriteRenderer>& ref : _renderers.Items()) {
        const SpriteRenderer* r = ref.Get();
        if (!r || !r->_isVisible || !r->IsActiveAndEnabled() || !r->GetSprite()) continue;
        DrawItem& item = _items.emplace_back();
        if (!PrepareSprite(context, camera, *r, item)) _items.pop_back();
    }
    // Greater depth is drawn first: of z 5 and z 1, the sprite at 1 lands on top. The creation
    // index settles full ties, which std::sort would otherwise leave in no fixed order from frame
    // to frame.
    std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.renderer->GetCreationIndex() < b.renderer->GetCreationIndex();
    });
    GroupByTexture();
    for (const Batch& batch : _batches) {
        for (int i = batch.first; i >= 0; i = _items[i].next) {
            DrawItem& item = _items[i];
            // Set only now, because growing and sorting _items moves the items: a pointer taken in
            // PrepareSprite would point at another item's centre or at freed memory.
            item.params.centre = &item.centre;
            context.DrawTexture(item.texture, &item.source, item.params);
        }
    }
    context.GetStats().sprites += static_cast<int>(_items.size());
}

bool RenderSystem::PrepareSprite(RenderContext& context, const Camera& camera, const SpriteRenderer& r, DrawItem& item) const
{
    const Transform& t = r.GetTransform();
    Vector3 scale = t.GetLossyScale();
    Rect local = r.GetLocalRect();
    // A negative scale mirrors the area and the image, like a flip.
    auto span = [](float a, float b, float s) { return std::pair{std::min(a * s, b * s), std::max(a * s, b * s)}; };
    // Scaling by a negative factor swaps the ends, so they are put back in order: -1 to 3 scaled
    // by -2 gives x0 = -6 and x1 = 2.
    auto [x0, x1] = span(local.min.x, local.max.x, scale.x);
    auto [y0, y1] = span(local.min.y, local.max.y, scale.y);
    float k = camera.GetPixelsPerUnit();
    if ((x1 - x0) * k <= 0.0f || (y1 - y0) * k <= 0.0f) return false;
    Vector3 position = t.GetPosition();
    Vector3 pivot = camera.WorldToScreenPoint(position);
    float height = static_cast<float>(context.GetOutputSize().height);
    // Screen points count y from the bottom, destinations from the top: at height 720, a pivot at
    // 100 becomes 620.
    float pivotY = height - pivot.y;
    DrawParams& p = item.params;
    // The top edge comes from y1, the higher end. With k = 100, pivotY = 400, y0 = -0.5 and y1 =
    // 1.5, the top is 250 and the height 200.
    p.destination = {pivot.x + x0 * k, pivotY - y1 * k, (x1 - x0) * k, (y1 - y0) * k};
    p.color = r.color;
    p.angle = -t.GetRotation();
    // A flip and a negative scale on the same axis cancel out.
    p.flipX = r.flipX != (scale.x < 0.0f);
    p.flipY = r.flipY != (scale.y < 0.0f);
    if (p.color.a <= 0.0f) return false;
    // In a settled view, sprites that keep their size (unscaled ones do) get rasters of
    // that size, so that software drawing blits them unscaled.
    bool sameSize = p.destination.w == r._drawnWidth && p.destination.h == r._drawnHeight;
    // Must be worked out before the fields below are overwritten with this frame's values.
    // Position is left out, so a sprite that only moves still counts as steady.
    p.steady = sameSize && p.angle == r._drawnAngle && p.flipX == r._drawnFlipX && p.flipY == r._drawnFlipY;
    r._drawnWidth = p.destination.w;
    r._drawnHeight = p.destination.h;
    r._drawnAngle = p.angle;
    r._drawnFlipX = p.flipX;
    r._drawnFlipY = p.flipY;
    bool keepsSize = sameSize || (std::fabs(scale.x) == 1.0f && std::fabs(scale.y) == 1.0f);
    bool exactSize = context.IsSoftware() && _steadyDensityFrames >= STEADY_DENSITY_FRAMES && keepsSize;
    const TextureRegion region = context.GetSpriteTexture(*r.GetSprite(), p.destination, exactSize);
    if (!region) return false;
    item.texture = region.texture;
    item.source = region.source;
    item.renderer = &r;
    // The pivot measured from the destination's corner: with x0 = -0.5, y1 = 1.5 and k = 100 it is
    // (50, 150), the point the sprite turns about.
    item.centre = {-x0 * k, y1 * k};
    item.depth = position.z;
    // The turned sprite's box on screen, a pixel wider all round for the filtering.
    Rect bounds = r.GetBounds();
    Vector3 low = camera.WorldToScreenPoint({bounds.min.x, bounds.max.y, 0.0f});
    item.box = {low.x - 1.0f, height - low.y - 1.0f, bounds.GetSize().x * k + 2.0f, bounds.GetSize().y * k + 2.0f};
    return true;
}

namespace {
bool Overlap(const SDL_FRect& a, const SDL_FRect& b)
{
    // Boxes that only touch do not overlap here, unlike in Rect::Overlaps.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

void RenderSystem::GroupByTexture()
{
    // A sprite may join an earlier batch of its texture only if it overlaps nothing drawn
    // after that batch: the pixels it covers then look the same in either order.
    _batches.clear();
    for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
        DrawItem& item = _items[i];
        item.next = -1;
        int target = -1;
        // Counts both batches and single items looked at, which bounds the work per sprite.
        // Running out leaves `target` at -1, and a new batch at the end is right in any case,
        // merely less grouped.
        int looked = 0;
        for (int b = static_cast<int>(_batches.size()) - 1; b >= 0 && looked < BATCH_LOOKBACK; --b) {
            // Overlap with this batch itself does not matter, as the sprite goes after its
            // members. For A and C of one texture and B of another between them, C joins A if it
            // is clear of B, and two batches do instead of three.
            if (_batches[b].texture == item.texture) {
                target = b;
                break;
            }
            ++looked;
            // The batch's box encloses its members, so missing it means missing them all; only a
            // hit needs the item by item test.
            if (!Overlap(item.box, _batches[b].box)) continue;
            bool blocked = false;
            for (int j = _batches[b].first; j >= 0 && !blocked && looked < BATCH_LOOKBACK; j = _items[j].next, ++looked)
                blocked = Overlap(item.box, _items[j].box);
            if (blocked) break;
        }
        if (target < 0) {
            _batches.push_back({item.texture, i, i, item.box});
        } else {
            Batch& batch = _batches[target];
            // Linked at the tail, so members keep their sorted order; `next` of -1 ends the chain.
            _items[batch.last].next = i;
            batch.last = i;
            SDL_UnionFRect(&batch.box, &item.box, &batch.box);
        }
    }
}

} // namespace engine
