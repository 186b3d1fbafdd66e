/*
 * Plays two interface sounds through the scene's AudioManagerScript, with both methods registered
 * as named operations; Awake finds the managers, and without the audio manager the calls do
 * nothing.
 */
#include "services/PlayUISounds_Script.h"

#include "core/GameManagerScript.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Runtime.h"
#include "services/AudioManagerScript.h"

ENGINE_REGISTER_COMPONENT(PlayUISounds_Script);

void PlayUISounds_Script::Reflect(engine::FieldVisitor& v)
{
    v.Operation("PlayAwardUpdatingSound", [this] { PlayAwardUpdatingSound(); });
    v.Operation("PlayBestScoreSound", [this] { PlayBestScoreSound(); });
}

void PlayUISounds_Script::Awake()
{
    _gameManagerScriptRef = GetRuntime().FindObjectOfType<GameManagerScript>();
    _audioManagerScriptRef = GetRuntime().FindObjectOfType<AudioManagerScript>();
}

void PlayUISounds_Script::PlayAwardUpdatingSound()
{
    if (_audioManagerScriptRef) _audioManagerScriptRef->PlaySound("FX Award - Collected", true);
}

void PlayUISounds_Script::PlayBestScoreSound()
{
    // The game manager decides whether the sound is due, so its reference is tested before the
    // flag is read through it.
    if (_gameManagerScriptRef && _gameManagerScriptRef->isResultImproved && _audioManagerScriptRef)
        _audioManagerScriptRef->PlaySound("FX UI - Game - Win Best Score", true);
}
