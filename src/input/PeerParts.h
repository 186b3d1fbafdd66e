#pragma once
// The in-play user interface grows on its own branch. The view drag asks it whether the
// game is paused by the names both sides share, as soon as its header is in the tree;
// until then the game never counts as paused here.
#if __has_include("ui/CanvasUI_Script.h")
#include "ui/CanvasUI_Script.h"
#define TANKRAID_HAS_CANVAS_UI 1
#else
#define TANKRAID_HAS_CANVAS_UI 0
#endif
