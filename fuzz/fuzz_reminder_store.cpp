// The reminder file in the data folder is outside data: any bytes read into the reminders
// that can be kept (the rest is marked damaged), and what is written of them reads back
// whole and writes the same again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/ReminderStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto store = engine::ReminderStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (store.entries.size() > engine::ReminderStore::MAX_ENTRIES) std::abort();
    const std::string written = store.Serialize();
    const auto again = engine::ReminderStore::Parse(written);
    if (again.damaged || again.Serialize() != written) std::abort();
    return 0;
}
