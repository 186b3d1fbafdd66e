/*
 * A direction button that passes "Left" to its base class.
 */
#pragma once
#include "input/MoveButtonScript.h"

class MoveLeftScript final : public MoveButtonScript {
public:
    MoveLeftScript() : MoveButtonScript("Left") {}
};
