#pragma once
#include "platform/scene/FieldVisitor.h"

namespace engine {

// A sprite named by resource path for a canvas image.
class CanvasSpriteReference final : public AssetReference {
public:
    const char* GetAssetKind() const override { return "sprite"; }
};

} // namespace engine
