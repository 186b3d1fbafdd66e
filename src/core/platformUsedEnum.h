#pragma once
#include <cstdint>

// Store platform of a build.
enum class platformUsedEnum : int32_t { ANDROID = 0, iOS = 1 };
