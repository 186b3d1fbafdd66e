/*
 * Checks that treetops drawn over the vehicle or an enemy turn translucent while one is beneath
 * them and opaque again once it has left. The constructor builds the scene and hands the script
 * its flora and enemies; the test then moves the sprites, runs frames and reads their alpha. The
 * sprite pointers in the fixture only refer to components that belong to the runtime's objects.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/assets/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "world/CrownsClearOfVehiclesScript.h"

namespace {

// Two treetops of a forest over the vehicle's and an enemy's level, 10 units apart, in
// sight of the camera; the vehicle and the enemy start in the open between them.
class CrownsClearOfVehiclesTest : public SceneFixture {
protected:
    CrownsClearOfVehiclesTest()
    {
        // Set first, because the sprites below are loaded by paths inside the content.
        engine::Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
        runtime->GetSystem<engine::RenderSystem>().SetHeadlessScreenSize({1920, 1080});
        engine::GameObject* camera = runtime->CreateGameObject("Main Camera");
        camera->tag = engine::Camera::MAIN_CAMERA_TAG;
        camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        // Half the view's height is 9 units, so at 1920 by 1080 half its width is 16 and the
        // treetops at x = -5 and 5 are in sight.
        camera->AddComponent<engine::Camera>()->orthographicSize = 9.0f;

        engine::GameObject* flora = runtime->CreateGameObject("Generated_Flora");
        left = Sprite("Forest Canopy", &flora->GetTransform(), "Sprites/Landscapes/A/Flora/Forest/Forest Crown 1", 65, {-5, 0});
        right = Sprite("Forest Canopy", &flora->GetTransform(), "Sprites/Landscapes/A/Flora/Forest/Forest Crown 1", 65, {5, 0});
        shadow = Sprite("Shadow", &flora->GetTransform(), "Sprites/Landscapes/A/Flora/Forest/Forest 1 Shadow", 20, {-5, 0});
        // The script is handed no vehicle, so this one carries the name from the script's own
        // constant. The sorting orders matter too: the crowns' 65 is above the vehicle's 50 and
        // the enemy's 46, the shadow's 20 below both.
        vehicle = Sprite(CrownsClearOfVehiclesScript::VEHICLE_SPRITE_NAME, nullptr, "Sprites/Vehicle/Hull", 50, {0, 3});
        engine::GameObject* enemies = runtime->CreateGameObject("Generated_Enemies");
        engine::GameObject* body = runtime->CreateGameObject(CrownsClearOfVehiclesScript::ENEMY_BODY_NAME, &enemies->GetTransform());
        enemy = Sprite("Enemy Bottom", &body->GetTransform(), "Sprites/Vehicle/Hull", 46, {0, -3});

        script = runtime->CreateGameObject("Crowns Clear Of Vehicles")->AddComponent<CrownsClearOfVehiclesScript>();
        script->flora = flora;
        script->enemies = enemies;
        Frames(2);
    }
    engine::SpriteRenderer* Sprite(const char* name, engine::Transform* parent, const char* sprite, int order,
                                   engine::Vector2 at)
    {
        engine::GameObject* o = runtime->CreateGameObject(name, parent);
        o->GetTransform().SetPosition({at.x, at.y, 0.0f});
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->SetSprite(engine::SpriteLibrary::Load(sprite));
        s->sortingOrder = order;
        return s;
    }
    void MoveTo(engine::SpriteRenderer* s, engine::Vector2 at) { s->GetTransform().SetPosition({at.x, at.y, 0.0f}); }

    engine::SpriteRenderer *left, *right, *shadow, *vehicle, *enemy;
    CrownsClearOfVehiclesScript* script;
};

TEST_F(CrownsClearOfVehiclesTest, TreetopsOverAVehicleOrAnEnemyFadeAndComeBackWhenItLeaves)
{
    ASSERT_TRUE(left->GetSprite() && vehicle->GetSprite());
    EXPECT_EQ(left->color.a, 1.0f);

    MoveTo(vehicle, {-5.0f, 0.0f});
    MoveTo(enemy, {5.0f, 0.5f});
    // Real time: a paused game fades them as well.
    engine::Time::SetTimeScale(0.0f);
    // After 3 frames, about 0.05 s, the fade must still be under way; after 15 more, 0.3 s in all,
    // it must have arrived.
    Frames(3);
    EXPECT_GT(left->color.a, script->translucentAlpha) << "a fade, not a jump";
    Frames(15);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(left->color.a, script->translucentAlpha);
    EXPECT_FLOAT_EQ(right->color.a, script->translucentAlpha) << "over the enemy";
    // The shadow lies at the same spot as the left crown, so only its lower order keeps it opaque.
    EXPECT_EQ(shadow->color.a, 1.0f) << "drawn below the vehicles";

    // Only the vehicle leaves. The enemy stays under the right crown, so each treetop has to
    // answer to what is beneath it alone.
    MoveTo(vehicle, {0.0f, 3.0f});
    Frames(15);
    EXPECT_EQ(left->color.a, 1.0f);
    EXPECT_FLOAT_EQ(right->color.a, script->translucentAlpha);
}

} // namespace
