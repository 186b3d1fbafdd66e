#pragma once
#include "platform/scene/Component.h"

class AudioManagerScript;
class GameManagerScript;

// Sounds that the interface panels' animation events ask for.
class PlayUISounds_Script : public engine::Component {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    void PlayAwardUpdatingSound();
    void PlayBestScoreSound();

private:
    engine::Ref<GameManagerScript> _gameManagerScriptRef;
    engine::Ref<AudioManagerScript> _audioManagerScriptRef;
};
