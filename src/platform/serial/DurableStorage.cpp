/*
 * Callers make this call after each finished write; here it is empty.
 */
#include "platform/serial/DurableStorage.h"

namespace engine {

void DurableStorage::Commit() {}

} // namespace engine
