#pragma once

namespace engine {

// Calls an optional std::function callback; an empty one is skipped.
template <class F, class... Args>
void InvokeIfSet(const F& callback, const Args&... args)
{
    if (callback) callback(args...);
}

} // namespace engine
