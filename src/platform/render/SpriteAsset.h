#pragma once
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/FieldVisitor.h"

namespace engine {

// A field that names a sprite by resource path; resolved on first use and again
// whenever the path changes.
class SpriteAsset final : public AssetReference {
public:
    const char* GetAssetKind() const override { return "sprite"; }
    // Null when the path is empty or names no loadable sprite.
    const Sprite* Get() const;
    void Set(std::shared_ptr<const Sprite> sprite);

private:
    mutable std::string _resolvedPath;
    mutable std::shared_ptr<const Sprite> _sprite;
};

} // namespace engine
