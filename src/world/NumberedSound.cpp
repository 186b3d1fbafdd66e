/*
 * Picks one variant of a sound at random and plays it, or does nothing without a manager.
 */
#include "world/NumberedSound.h"

#include "platform/app/Random.h"
#include "services/AudioManagerScript.h"

void PlayNumberedSound(AudioManagerScript* manager, const std::string& prefix, int highest)
{
    // The range excludes its upper end, hence the + 1: highest 4 draws 1 to 4.
    const int number = engine::Random::Range(1, highest + 1);
    if (manager) manager->PlaySound(prefix + std::to_string(number), true);
}
