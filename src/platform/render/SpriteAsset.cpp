/*
 * Caches the sprite behind a path, reloading when the path differs from the one last resolved.
 */
#include "platform/render/SpriteAsset.h"

#include "platform/render/SpriteLibrary.h"

namespace engine {

const Sprite* SpriteAsset::Get() const
{
    if (path.empty()) return nullptr;
    if (path != _resolvedPath) {
        _sprite = SpriteLibrary::Load(path);
        // Recorded after the load, so a load that throws is tried again.
        _resolvedPath = path;
    }
    return _sprite.get();
}

void SpriteAsset::Set(std::shared_ptr<const Sprite> sprite)
{
    path = sprite ? sprite->GetPath() : std::string();
    _resolvedPath = path;
    _sprite = std::move(sprite);
}

} // namespace engine
