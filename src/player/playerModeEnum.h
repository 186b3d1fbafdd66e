#pragma once

// What the vehicle does this frame; pickups and the fire field act only while Active.
enum class playerModeEnum : int { Active = 0, Inactive = 1, Dead = 2 };
