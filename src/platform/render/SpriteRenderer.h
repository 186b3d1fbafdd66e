#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/render/Rect.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/VisibilityGrid.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/TransformObserver.h"

namespace engine {

class RenderSystem;

// Draws a sprite at its object's transform (position, rotation, scale; a negative scale
// mirrors like a flip). Draw order: sortingLayer, then sortingOrder (higher on top),
// then depth (smaller z is nearer and drawn later), then creation order.
// Visibility is worked out again only after something it depends on changed: the
// transform, the sprite, the flips, activation, or the view. Once the renderer runs, change
// the sprite with SetSprite or SetSpritePath, not through the field.
class SpriteRenderer final : public Component, private TransformObserver {
public:
    SpriteAsset sprite;
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const Sprite* GetSprite() const;
    void SetSprite(std::shared_ptr<const Sprite> s);
    void SetSpritePath(const std::string& path);
    bool GetFlipX() const { return flipX; }
    bool GetFlipY() const { return flipY; }
    void SetFlip(bool x, bool y);

    // The sprite's area around the pivot in world units, after the flips, before the
    // transform.
    Rect GetLocalRect() const;
    // The world-space box around the drawn sprite; a point at the object's position when
    // there is no sprite, so that visibility works without art. Worked out again only
    // after the transform or the local rectangle changed.
    Rect GetBounds() const;
    // Whether the main camera saw it at the last visibility pass.
    bool IsVisible() const { return _isVisible; }
    uint64_t GetCreationIndex() const { return _creationIndex; }

private:
    friend class RenderSystem;
    friend class VisibilityGrid;

    void OnTransformChanged(Transform&) override;

    bool flipX = false;
    bool flipY = false;
    // Asks the next visibility pass to look at this renderer again.
    void NoteChange();

    // Around the sprite's local rectangle, or the position when there is none.
    Rect ComputeBounds(const std::optional<Rect>& sprite) const;
    // Worked out from the fields as they stand, past every cache: for checks.
    Rect FreshBounds() const;

    RenderSystem* _system = nullptr;
    uint64_t _creationIndex = 0;
    bool _isVisible = false;
    bool _changeNoted = false;
    size_t _changeSlot = 0;
    // While running, the sprite and the bounds are kept until a change is noted.
    mutable bool _spriteKnown = false;
    mutable bool _boundsKnown = false;
    mutable const Sprite* _knownSprite = nullptr;
    // The visibility pass that last looked at it, and its place in the visible list.
    uint64_t _visibilityPass = 0;
    size_t _visibleSlot = SIZE_MAX;
    VisibilityGrid::Placement _gridPlacement;
    struct BoundsCache {
        Rect bounds;
        Rect local;
        unsigned long long transformVersion = 0;
        bool hasSprite = false;
        bool valid = false;
    };
    mutable BoundsCache _boundsCache;
    // How it was last drawn (size in output pixels, turn, mirroring): what holds is worth
    // keeping ready in software.
    mutable float _drawnWidth = 0.0f;
    mutable float _drawnHeight = 0.0f;
    mutable float _drawnAngle = 0.0f;
    mutable bool _drawnFlipX = false;
    mutable bool _drawnFlipY = false;
};

} // namespace engine
