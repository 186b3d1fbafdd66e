/*
 * A direction button that passes "Up" to its base class.
 */
#pragma once
#include "input/MoveButtonScript.h"

class MoveUpScript final : public MoveButtonScript {
public:
    MoveUpScript() : MoveButtonScript("Up") {}
};
