#pragma once
#include "platform/assets/Resources.h"
#include "platform/scene/FieldVisitor.h"

namespace engine {

// A field that names an object template by resource path.
class TemplateAsset final : public AssetReference {
public:
    const char* GetAssetKind() const override { return "template"; }
    const GameObject* Get() const { return path.empty() ? nullptr : Resources::LoadTemplate(path); }
};

} // namespace engine
