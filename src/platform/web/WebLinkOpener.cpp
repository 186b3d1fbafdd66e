#include "platform/web/WebLinkOpener.h"

#include <emscripten.h>

#include "platform/app/Log.h"

namespace engine {

namespace {
// A tap has just happened (links open from buttons), so the browser lets the tab open.
EM_JS(int, WebOpenTab, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        return 0;
    }
});
} // namespace

void WebLinkOpener::Open(const std::string& url)
{
    if (!WebOpenTab(url.c_str())) Log::Warning("Cannot open link " + url + ": the browser refused a new tab");
}

} // namespace engine
