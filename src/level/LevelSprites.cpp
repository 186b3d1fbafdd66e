/*
 * Changes how existing sprite renderers draw, either by flipping those under a tile or by swapping
 * one element's sprite.
 */
#include "level/LevelSprites.h"

#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

void LevelSprites::Mirror(engine::GameObject& tile, bool horizontally)
{
    // Flips are only ever added: an axis already flipped stays so, and mirroring twice along one
    // axis does not restore the tile.
    for (engine::SpriteRenderer* renderer : tile.GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->SetFlip(renderer->GetFlipX() || horizontally, renderer->GetFlipY() || !horizontally);
}

bool LevelSprites::SetSprite(engine::GameObject& element, const std::string& spritePath)
{
    auto* renderer = element.GetComponent<engine::SpriteRenderer>();
    if (!renderer) return false;
    std::shared_ptr<const engine::Sprite> sprite = engine::SpriteLibrary::Load(spritePath);
    if (!sprite) return false;
    renderer->SetSprite(std::move(sprite));
    return true;
}
