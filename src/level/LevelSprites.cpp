#include "level/LevelSprites.h"

// Until sprite renderers are available, a tile is mirrored through its scale (which the
// drawing treats as a flip) and no element can take a sprite.
void LevelSprites::Mirror(engine::GameObject& tile, bool horizontally)
{
    engine::Transform& t = tile.GetTransform();
    engine::Vector3 scale = t.GetLocalScale();
    (horizontally ? scale.x : scale.y) *= -1.0f;
    t.SetLocalScale(scale);
}

bool LevelSprites::SetSprite(engine::GameObject&, const std::string&) { return false; }
