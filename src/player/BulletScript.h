#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class AudioManagerScript;
class LevelGeneratorScript;

// On every bullet, the vehicle's and the enemies': its life while shown, and what it does
// to whatever its trigger strikes. A bullet is a ready-made object in a magazine, shown
// while it flies and hidden again when it ends.
class BulletScript : public engine::Component {
public:
    enum class BulleTypeEnum : int { EnemyBullet = 0, PlayersBullet = 1, BulletDetector = 2 };

    static constexpr float MIN_DESTRUCTION_POWER = 1.0f;
    static constexpr float MAX_DESTRUCTION_POWER = 100.0f;
    static constexpr float PLAYER_HIT_HEALTH = -10.0f;

    BulleTypeEnum BulletType = BulleTypeEnum::EnemyBullet;
    float destructionPowerOfBullet = 26.0f;
    bool isHighAltitudeBullet = false;
    engine::Ref<engine::GameObject> BulletContainer;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void CheckTriggeredObject(engine::Collider2D& collider);

    float GetLifeCounter() const { return _lifeCounter; }

    // What a bullet does to the kind of object it strikes.
    enum class Effect;

private:
    void ApplyEffect(Effect effect, engine::GameObject& struck);
    void Explode();
    bool IsContainerShown() const;
    void HideContainer();
    void PlayNumberedSound(const char* prefix, int highest);
    void SpawnSmokeOneIn(int k);
    engine::GameObject* Spawn(const char* objectName, engine::GameObject* selectedObject);
    void SpawnWithRandomOrder(const char* objectName, engine::GameObject* selectedObject);

    float _delay = 3.0f;
    float _lifeCounter = 0.0f;
    engine::Ref<LevelGeneratorScript> _levelGeneratorScriptRef;
    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
};
