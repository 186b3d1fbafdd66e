#include "platform/app/NetworkProbe.h"

#include <emscripten.h>

namespace engine {

namespace {
EM_JS(int, WebOnline, (), { return typeof navigator === 'undefined' || navigator.onLine ? 1 : 0; });
} // namespace

// The browser's own answer: it knows whether it has a network at all.
NetworkReachability NetworkProbe::Ask()
{
    return WebOnline() ? NetworkReachability::Reachable : NetworkReachability::NotReachable;
}

} // namespace engine
