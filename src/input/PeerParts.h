#pragma once
// The vehicle and the in-play user interface grow on their own branches. The controls
// talk to them by the names both sides share and switch that talk on as soon as their
// headers are in the tree; until then a call into them does nothing.
#if __has_include("player/PlayerControllerScript.h")
#include "player/PlayerControllerScript.h"
#define TANKRAID_HAS_PLAYER_CONTROLLER 1
#else
#define TANKRAID_HAS_PLAYER_CONTROLLER 0
#endif

#if __has_include("ui/CanvasUI_Script.h")
#include "ui/CanvasUI_Script.h"
#define TANKRAID_HAS_CANVAS_UI 1
#else
#define TANKRAID_HAS_CANVAS_UI 0
#endif
