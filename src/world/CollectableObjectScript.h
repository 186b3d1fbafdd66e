#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

class AudioManagerScript;
class CanvasCameraScript;
class CanvasUI_Script;
class GameManagerScript;
class LevelGeneratorScript;
class PlayerControllerScript;

// A pickup of the level (award, energy, health, weapon supply) or the finish position; its
// object's name tells which. The vehicle driving into it takes it (or ends the level at the
// finish); explosions and bullets turn energy containers and weapon supplies into ruins.
class CollectableObjectScript : public engine::Component {
public:
    static constexpr float REMOVAL_DELAY = 1.0f;
    // Weapon supplies stand up to blasts of this radius and more; energy containers do not.
    static constexpr float WEAPON_RUINS_RADIUS = 0.8f;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    engine::Routine ChangeMeIntoRuinsWithDelay(float delayTime = 0.0f);
    engine::Routine DestroyMeWithDelay(float delayTime);

    // Neither picked up nor ruined yet.
    bool IsIntact() const { return _isIntact; }

private:
    enum class Kind { Award, FinishPosition, Energy, Health, Weapon, Other };

    Kind GetKind() const;
    void CollectByPlayer(PlayerControllerScript& player);
    void CollectAward();
    void ReachFinishPosition(PlayerControllerScript& player);
    void CollectWeapon(PlayerControllerScript& player);
    // The guide of a pickup, shown only in the level that teaches it.
    // After `delay` seconds of game time, if given.
    void ShowGuideInLevel(const char* level, const char* guide, float delay = 0.0f);
    static engine::Routine ShowGuideAfterDelay(engine::Ref<CanvasUI_Script> ui, std::string guide, float delay);
    void ReactToExplosion(const engine::Collision2D& collision);
    void ShowRuins();
    void SwitchOffCollider();
    void MakeChildrenTransparent();
    void Spawn(const char* objectName);
    void ShowGain(const std::string& text);

    bool _isIntact = true;
    engine::Ref<GameManagerScript> _gameManagerScriptRef;
    engine::Ref<LevelGeneratorScript> _levelGeneratorScriptRef;
    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
    engine::Ref<CanvasCameraScript> _canvasCameraScriptRef;
    engine::Ref<CanvasUI_Script> _canvasUIScriptRef;
};
