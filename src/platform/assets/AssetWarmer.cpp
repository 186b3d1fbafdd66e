/*
 * Walks an object tree and lets a visitor see the fields of each component, loading the assets
 * they name. A template named by a field is loaded too and queued, so its own tree is walked in
 * turn. The queue replaces recursion, and the set of seen paths makes the walk end even when
 * templates name each other in a circle.
 */
#include "platform/assets/AssetWarmer.h"

#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationControllerAsset.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateAsset.h"
#include "platform/audio/AudioClipAsset.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PassiveFieldVisitor.h"

namespace engine {

namespace {
// Acts on asset references; the other field kinds fall to the base class.
class WarmingVisitor final : public PassiveFieldVisitor {
public:
    void Field(std::string_view, AssetReference& value) override
    {
        if (value.path.empty()) return;
        // The reference's dynamic type decides which loader runs. For templates, insert reports
        // true just for a path's first appearance, so each is queued at most once.
        if (dynamic_cast<SpriteAsset*>(&value)) SpriteLibrary::Load(value.path);
        else if (auto* sound = dynamic_cast<AudioClipAsset*>(&value)) sound->Load();
        else if (auto* animation = dynamic_cast<AnimationControllerAsset*>(&value)) animation->Get();
        else if (dynamic_cast<TemplateAsset*>(&value) && seen.insert(value.path).second)
            if (const GameObject* copied = Resources::LoadTemplate(value.path)) pending.push_back(copied);
    }
    using PassiveFieldVisitor::Field;

    // Templates named by fields: what the tree copies while it plays.
    std::set<std::string> seen;
    // Trees still to walk, borrowed and not owned.
    std::vector<const GameObject*> pending;
};
} // namespace

void AssetWarmer::Warm(const GameObject& tree)
{
    WarmingVisitor visitor;
    visitor.pending.push_back(&tree);
    while (!visitor.pending.empty()) {
        const GameObject* next = visitor.pending.back();
        // Taken off before the visit, because the visit may push further templates onto this
        // vector.
        visitor.pending.pop_back();
        next->VisitSubtree(true, [&](const GameObject& o) {
            // Reflect takes the fields by reference for the loaders that fill them; this
            // visitor only reads them.
            for (const auto& c : o.GetAllComponents()) c->Reflect(visitor);
            return true;
        });
    }
}

} // namespace engine
