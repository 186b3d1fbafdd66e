#pragma once

namespace engine {

// Where files reach lasting storage only when told (a page's data folder, copied to the
// browser's database), this tells it after a write is complete. Files on a disk are
// durable once synced, so on the desktop it does nothing.
class DurableStorage {
public:
    // Callable from any thread; returns at once.
    static void Commit();
};

} // namespace engine
