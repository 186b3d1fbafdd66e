#include "platform/assets/ContentPackages.h"

#include <emscripten.h>

namespace engine {

namespace {
// The page knows which package holds which paths (the build writes that list); a path in
// no package is in the start package, which is there before the program runs.
EM_JS(int, WebContentAvailable, (const char* path), {
    return !Module['contentAvailable'] || Module['contentAvailable'](UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, WebContentRequest, (const char* path), {
    if (Module['requestContent']) Module['requestContent'](UTF8ToString(path));
});
} // namespace

bool ContentPackages::IsAvailable(const std::string& path) { return WebContentAvailable(path.c_str()) != 0; }

void ContentPackages::Request(const std::string& path) { WebContentRequest(path.c_str()); }

} // namespace engine
