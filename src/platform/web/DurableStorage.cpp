#include "platform/serial/DurableStorage.h"

#include <emscripten.h>

namespace engine {

// The page's start-up script owns the database copy (and reports when it fails); the file
// system lives on the page's thread, so the copy starts there.
void DurableStorage::Commit()
{
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module['persistData']) Module['persistData']();
    });
}

} // namespace engine
