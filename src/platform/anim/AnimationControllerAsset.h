#pragma once
#include <memory>

#include "platform/anim/AnimationControllerLoader.h"
#include "platform/scene/FieldVisitor.h"

namespace engine {

// A field that names an animation file by resource path ("Animations/Tree").
class AnimationControllerAsset final : public AssetReference {
public:
    const char* GetAssetKind() const override { return "animation"; }
    std::shared_ptr<const AnimationController> Get() const
    {
        return path.empty() ? nullptr : AnimationControllerLoader::Load(path);
    }
};

} // namespace engine
