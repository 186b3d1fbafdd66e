#pragma once
#include <string>

#include "platform/scene/FieldVisitor.h"

// A field that names a level map (a PNG) by resource path. The map's name, the last part
// of the path, is the level number it belongs to.
class LevelMapAsset final : public engine::AssetReference {
public:
    const char* GetAssetKind() const override { return "levelmap"; }
    std::string GetName() const
    {
        size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
};
