/*
 * Gives the four weapon kinds fixed numbers from 0 to 3.
 */
#pragma once

enum class weaponTypeEnum : int { Weapon_A = 0, Weapon_B = 1, Weapon_C = 2, Weapon_D = 3 };
