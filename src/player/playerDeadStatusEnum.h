#pragma once

// Steps of the sequence from the vehicle's explosion to the game-over status.
enum class playerDeadStatusEnum : int { NA = 0, PlayPlayerDeadAnimationTime = 1, SetGameOver = 2, Done = 3 };
