#include "platform/input/ScreenInsets.h"

#include <emscripten.h>

namespace engine {

namespace {
// The page keeps the insets current (they change with the orientation); 0 to 3: left, top,
// right, bottom.
EM_JS(double, WebInset, (int edge), {
    var insets = Module['safeInsets'];
    return insets ? insets[edge] || 0 : 0;
});
} // namespace

ScreenInsets ScreenInsets::Current()
{
    return {static_cast<float>(WebInset(0)), static_cast<float>(WebInset(1)), static_cast<float>(WebInset(2)),
            static_cast<float>(WebInset(3))};
}

} // namespace engine
