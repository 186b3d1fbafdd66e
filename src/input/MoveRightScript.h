/*
 * A direction button that passes "Right" to its base class.
 */
#pragma once
#include "input/MoveButtonScript.h"

class MoveRightScript final : public MoveButtonScript {
public:
    MoveRightScript() : MoveButtonScript("Right") {}
};
