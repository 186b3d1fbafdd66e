/*
 * A direction button that passes "Down" to its base class.
 */
#pragma once
#include "input/MoveButtonScript.h"

class MoveDownScript final : public MoveButtonScript {
public:
    MoveDownScript() : MoveButtonScript("Down") {}
};
