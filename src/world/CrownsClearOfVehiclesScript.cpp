/*
 * Keeps vehicles visible under trees by changing the alpha of the sprites that cover them. Start
 * walks the flora and enemy trees once and fills two lists of sprite references, so objects added
 * later are not followed. Update then reads the vehicles' current bounds each frame, tests each
 * crown against them and moves its fade one step towards its target.
 */
#include "world/CrownsClearOfVehiclesScript.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"

ENGINE_REGISTER_COMPONENT(CrownsClearOfVehiclesScript);

namespace {
// The body sprites of an enemy lie between its shadows (lower) and its muzzle flashes,
// smoke and indicators (higher).
constexpr int ENEMY_BODY_LOWEST_ORDER = 40;
// Exclusive, unlike the lowest order: a sprite at 40 belongs to the body, one at 60 does not.
constexpr int ENEMY_BODY_HIGHEST_ORDER = 60;
constexpr int DEFAULT_VEHICLE_ORDER = 50;
} // namespace

void CrownsClearOfVehiclesScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("flora", flora);
    v.Field("enemies", enemies);
    v.Field("translucentAlpha", translucentAlpha);
    v.Field("fadeSeconds", fadeSeconds);
}

void CrownsClearOfVehiclesScript::Start()
{
    int vehicleOrder = DEFAULT_VEHICLE_ORDER;
    if (engine::GameObject* vehicle = GetRuntime().Find(VEHICLE_SPRITE_NAME))
        if (auto* sprite = vehicle->GetComponent<engine::SpriteRenderer>()) {
            _vehicles.push_back({{sprite}});
            // The player's own order decides what counts as a crown: at 50, a flora sprite at 51
            // is collected and one at 50 is not.
            vehicleOrder = sprite->sortingOrder;
        }
    if (flora) CollectCrowns(*flora, vehicleOrder);
    if (enemies) CollectEnemies(*enemies);
}

void CrownsClearOfVehiclesScript::CollectCrowns(engine::GameObject& object, int aboveOrder)
{
    for (engine::SpriteRenderer* s : object.GetComponents<engine::SpriteRenderer>())
        if (s->sortingOrder > aboveOrder) _crowns.push_back({s});
    for (const auto& child : object.GetChildren()) CollectCrowns(*child, aboveOrder);
}

void CrownsClearOfVehiclesScript::CollectEnemies(engine::GameObject& object)
{
    // A body takes its whole subtree as one vehicle, and the search stops there, so a sprite below
    // it is not collected a second time.
    if (object.name == ENEMY_BODY_NAME) {
        Vehicle& enemy = _vehicles.emplace_back();
        std::vector<engine::GameObject*> open{&object};
        while (!open.empty()) {
            engine::GameObject* o = open.back();
            open.pop_back();
            for (engine::SpriteRenderer* s : o->GetComponents<engine::SpriteRenderer>())
                if (s->sortingOrder >= ENEMY_BODY_LOWEST_ORDER && s->sortingOrder < ENEMY_BODY_HIGHEST_ORDER)
                    enemy.sprites.emplace_back(s);
            for (const auto& child : o->GetChildren()) open.push_back(child.get());
        }
        return;
    }
    for (const auto& child : object.GetChildren()) CollectEnemies(*child);
}

std::vector<engine::Rect> CrownsClearOfVehiclesScript::VehicleBoxes() const
{
    std::vector<engine::Rect> boxes;
    for (const Vehicle& v : _vehicles)
        for (const auto& ref : v.sprites) {
            const engine::SpriteRenderer* s = ref.Get();
            if (s && s->IsActiveAndEnabled() && s->IsVisible()) boxes.push_back(s->GetBounds());
        }
    return boxes;
}

void CrownsClearOfVehiclesScript::Update()
{
    const std::vector<engine::Rect> boxes = VehicleBoxes();
    // With alpha 0.35 and 0.2 s, a frame of 0.02 s gives 0.65 * 0.02 / 0.2 = 0.065, so the full
    // fade takes ten frames. A duration of zero or less gives 1, which jumps to the target at
    // once.
    const float step = fadeSeconds > 0.0f ? (1.0f - translucentAlpha) * engine::Time::UnscaledDeltaTime() / fadeSeconds
                                          : 1.0f;
    for (Crown& crown : _crowns) {
        engine::SpriteRenderer* s = crown.sprite.Get();
        if (!s) continue;
        const bool under = s->IsVisible() && std::any_of(boxes.begin(), boxes.end(), [&](const engine::Rect& box) {
            return box.Overlaps(s->GetBounds());
        });
        const float target = under ? translucentAlpha : 1.0f;
        // The exact comparison works because the clamp below lands on the target itself. A crown
        // at rest is not written to.
        if (crown.fade == target) continue;
        // What the treetop shows of its own, taken when it starts to fade.
        if (crown.fade == 1.0f) crown.ownAlpha = s->color.a;
        crown.fade = target < crown.fade ? std::max(target, crown.fade - step) : std::min(target, crown.fade + step);
        s->color.a = crown.ownAlpha * crown.fade;
    }
}

float CrownsClearOfVehiclesScript::FadeOf(const engine::SpriteRenderer& crown) const
{
    for (const Crown& c : _crowns)
        if (c.sprite.Get() == &crown) return c.fade;
    return 1.0f;
}
