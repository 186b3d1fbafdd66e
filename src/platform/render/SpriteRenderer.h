#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/render/Rect.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

class RenderSystem;

// Draws a sprite at its object's transform (position, rotation, scale; a negative scale
// mirrors like a flip). Draw order: sortingLayer, then sortingOrder (higher on top),
// then depth (smaller z is nearer and drawn later), then creation order.
class SpriteRenderer final : public Component {
public:
    SpriteAsset sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    const Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite.Set(std::move(s)); }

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

    // Around the sprite's local rectangle, or the position when there is none.
    Rect ComputeBounds(const std::optional<Rect>& sprite) const;

    RenderSystem* _system = nullptr;
    uint64_t _creationIndex = 0;
    bool _isVisible = false;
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
