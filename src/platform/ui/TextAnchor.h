#pragma once

namespace engine {

// Where text sits in its rectangle; the horizontal part also aligns wrapped lines.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

} // namespace engine
