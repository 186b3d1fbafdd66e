/*
 * Ties a sprite component to the render system and works out its sprite and world box on demand.
 * Awake registers it and starts watching the transform; from then on setters, activation and
 * transform changes all end in NoteChange, which drops the kept bounds and queues the renderer.
 * The getters keep their results only while _system is set, so before Awake and after OnDestroy
 * they read the fields afresh.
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
    GetTransform().AddObserver(*this);
    _spriteKnown = false;
    NoteChange();
}

void SpriteRenderer::OnEnable() { NoteChange(); }

void SpriteRenderer::OnDisable() { NoteChange(); }

void SpriteRenderer::OnDestroy()
{
    // A null _system means Awake never ran, so there is no registration or observer to take back.
    if (_system) {
        GetTransform().RemoveObserver(*this);
        _system->Unregister(*this);
    }
    _system = nullptr;
    _spriteKnown = _boundsKnown = false;
}

void SpriteRenderer::OnTransformChanged(Transform&)
{
    _boundsKnown = false;
    NoteChange();
}

void SpriteRenderer::NoteChange()
{
    _boundsKnown = false;
    // Several changes before the flag is cleared reach the system as one. The bounds are dropped
    // ahead of this return, so GetBounds is right even when the renderer is already queued.
    if (_changeNoted || !_system) return;
    _changeNoted = true;
    _system->NoteChange(*this);
}

const Sprite* SpriteRenderer::GetSprite() const
{
    if (_spriteKnown) return _knownSprite;
    _knownSprite = sprite.Get();
    _spriteKnown = _system != nullptr;
    return _knownSprite;
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> s)
{
    sprite.Set(std::move(s));
    _spriteKnown = false;
    NoteChange();
}

void SpriteRenderer::SetSpritePath(const std::string& path)
{
    if (sprite.path == path) return;
    sprite.path = path;
    _spriteKnown = false;
    NoteChange();
}

void SpriteRenderer::SetFlip(bool x, bool y)
{
    if (flipX == x && flipY == y) return;
    flipX = x;
    flipY = y;
    NoteChange();
}

namespace {
// Mirrors about the pivot at the origin. The ends trade places so that min stays below max: x from
// -0.5 to 1 becomes -1 to 0.5.
Rect Flipped(Rect r, bool x, bool y)
{
    if (x) r = {{-r.max.x, r.min.y}, {-r.min.x, r.max.y}};
    if (y) r = {{r.min.x, -r.max.y}, {r.max.x, -r.min.y}};
    return r;
}
} // namespace

Rect SpriteRenderer::GetLocalRect() const
{
    const Sprite* s = GetSprite();
    return s ? Flipped(s->GetLocalRect(), flipX, flipY) : Rect{};
}

Rect SpriteRenderer::FreshBounds() const
{
    // Goes round GetSprite, so a change that was never noted shows up as a difference from
    // GetBounds.
    const Sprite* s = sprite.Get();
    return ComputeBounds(s ? std::optional<Rect>(Flipped(s->GetLocalRect(), flipX, flipY)) : std::nullopt);
}

Rect SpriteRenderer::GetBounds() const
{
    BoundsCache& c = _boundsCache;
    if (_boundsKnown) return c.bounds;
    unsigned long long version = GetTransform().GetVersion();
    bool hasSprite = GetSprite() != nullptr;
    Rect local = GetLocalRect();
    auto same = [](const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; };
    // A noted change may leave the box as it was, as activation does; the corners are placed again
    // only if an input differs.
    if (!c.valid || c.transformVersion != version || c.hasSprite != hasSprite || !same(c.local, local))
        c = {ComputeBounds(hasSprite ? std::optional<Rect>(local) : std::nullopt), local, version, hasSprite, true};
    _boundsKnown = _system != nullptr;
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
    Vector2 first = place(local.min);
    Rect bounds{first, first};
    // All four corners are needed, since a turn or negative scale can make any of them the
    // outermost: a 2 by 1 box after a quarter turn is 1 by 2.
    for (Vector2 corner : {local.max, Vector2{local.min.x, local.max.y}, Vector2{local.max.x, local.min.y}})
        bounds.Encapsulate(place(corner));
    return bounds;
}

} // namespace engine
