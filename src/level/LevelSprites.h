#pragma once
#include <string>

#include "platform/scene/GameObject.h"

// The generator's few touches on drawing: mirroring background tiles and giving base
// elements their sprites.
class LevelSprites {
public:
    static void Mirror(engine::GameObject& tile, bool horizontally);
    // False when the element has nothing to draw with or no sprite exists at the path; the
    // element then keeps what it showed.
    static bool SetSprite(engine::GameObject& element, const std::string& spritePath);
};
