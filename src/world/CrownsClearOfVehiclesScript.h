#pragma once
#include <vector>

#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

// Treetops are drawn over the vehicles, so a forest would hide the player's vehicle and
// the enemies in it. While a vehicle is under a treetop on the screen, the treetop fades
// to translucent, and back when it has left.
class CrownsClearOfVehiclesScript final : public engine::Component {
public:
    static constexpr const char* VEHICLE_SPRITE_NAME = "Player_Sprites";
    static constexpr const char* ENEMY_BODY_NAME = "Enemy Body";

    // Where the generator puts the plants and the enemies.
    engine::Ref<engine::GameObject> flora;
    engine::Ref<engine::GameObject> enemies;
    // Of the treetop's own opacity, while a vehicle is under it.
    float translucentAlpha = 0.35f;
    // Real time: a paused game shows the treetops as they are.
    float fadeSeconds = 0.2f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // How far the treetop is faded now: 1 as drawn, `translucentAlpha` when faded.
    float FadeOf(const engine::SpriteRenderer& crown) const;

private:
    struct Crown {
        engine::Ref<engine::SpriteRenderer> sprite;
        float fade = 1.0f;
        float ownAlpha = 1.0f;
    };
    struct Vehicle {
        // Its hull and turret: what the player looks for.
        std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    };

    void CollectCrowns(engine::GameObject& object, int aboveOrder);
    void CollectEnemies(engine::GameObject& object);
    std::vector<engine::Rect> VehicleBoxes() const;

    std::vector<Crown> _crowns;
    std::vector<Vehicle> _vehicles;
};
