#pragma once
#include <string>

class AudioManagerScript;

// Plays the sound named by the prefix and a whole number drawn from 1 to highest,
// overlapping allowed: the variants of one kind of sound ("FX Object - Hit - 3").
void PlayNumberedSound(AudioManagerScript* manager, const std::string& prefix, int highest);
