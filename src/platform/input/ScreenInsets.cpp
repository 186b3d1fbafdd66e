/*
 * Reports no covered edges, so SetScreenFromWindow keeps its earlier safe area.
 */
#include "platform/input/ScreenInsets.h"

namespace engine {

ScreenInsets ScreenInsets::Current() { return {}; }

} // namespace engine
