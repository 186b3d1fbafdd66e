/*
 * Ties a sprite component to the render system and works out the area it covers. Awake registers
 * it and OnDestroy takes it out again; in between, GetBounds takes the flipped local rectangle,
 * places its corners with the transform and keeps the result until one of these inputs changes.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/render/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(FieldVisitor& v)
{
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("sortingLayer", sortingLayer);
    v.Field("sortingOrder", sortingOrder);
}

void SpriteRenderer::Awake()
{
    _system = &GetRuntime().GetSystem<RenderSystem>();
    _system->Register(*this);
}

void SpriteRenderer::OnDestroy()
{
    // Null when Awake never ran, so there is nothing to unregister.
    if (_system) _system->Unregister(*this);
    _system = nullptr;
}

Rect SpriteRenderer::GetLocalRect() const
{
    const Sprite* s = GetSprite();
    if (!s) return {};
    Rect r = s->GetLocalRect();
    // Mirroring about the pivot negates and swaps the edges, so min stays below max: x from -0.25
    // to 0.75 becomes -0.75 to 0.25.
    if (flipX) r = {{-r.max.x, r.min.y}, {-r.min.x, r.max.y}};
    if (flipY) r = {{r.min.x, -r.max.y}, {r.max.x, -r.min.y}};
    return r;
}

Rect SpriteRenderer::GetBounds() const
{
    BoundsCache& c = _boundsCache;
    unsigned long long version = GetTransform().GetVersion();
    bool hasSprite = GetSprite() != nullptr;
    Rect local = GetLocalRect();
    auto same = [](const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; };
    // hasSprite is compared too, since a missing sprite also yields a rectangle, the default one.
    if (!c.valid || c.transformVersion != version || c.hasSprite != hasSprite || !same(c.local, local))
        c = {ComputeBounds(hasSprite ? std::optional<Rect>(local) : std::nullopt), local, version, hasSprite, true};
    return c.bounds;
}

Rect SpriteRenderer::ComputeBounds(const std::optional<Rect>& sprite) const
{
    const Transform& t = GetTransform();
    Vector2 position = t.GetPosition().XY();
    if (!sprite) return {position, position};
    const Rect& local = *sprite;
    Vector3 scale = t.GetLossyScale();
    float rotation = t.GetRotation();
    auto place = [&](Vector2 corner) { return position + Vector2{corner.x * scale.x, corner.y * scale.y}.Rotated(rotation); };
    // Starting from a corner, not the position, keeps a pivot outside the sprite from widening the
    // box. A turn can put any of the four corners outermost, so all are placed.
    Vector2 first = place(local.min);
    Rect bounds{first, first};
    for (Vector2 corner : {local.max, Vector2{local.min.x, local.max.y}, Vector2{local.max.x, local.min.y}})
        bounds.Encapsulate(place(corner));
    return bounds;
}

} // namespace engine
