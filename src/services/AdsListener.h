#pragma once
#include <functional>
#include <utility>

#include "platform/scene/Ref.h"

// Wraps an ad-service callback for a front-end component: an answer that arrives after the
// component (and so its scene) is gone does nothing.
template <class Owner, class F>
auto AdsListener(Owner* owner, F call)
{
    return [ref = engine::Ref<Owner>(owner), call](const auto&... args) {
        if (Owner* alive = ref.Get()) std::invoke(call, *alive, args...);
    };
}
