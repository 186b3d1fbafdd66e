#pragma once

namespace engine {

class GameObject;

// Loads the sprites, sounds and animations that the settings of an object tree name, into
// the caches their copies will find them in, so that copying the tree later costs no
// decoding or file reading.
class AssetWarmer {
public:
    static void Warm(const GameObject& tree);
};

} // namespace engine
