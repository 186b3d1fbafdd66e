#pragma once
#include "platform/services/AdService.h"
#include "services/AdsListener.h"

// The load and show listeners of a full-screen ad handler, bound to its callbacks by the
// names both handlers share.
template <class Handler>
engine::AdLoadListener MakeAdLoadListener(Handler* handler)
{
    return {AdsListener(handler, &Handler::OnAdLoaded), AdsListener(handler, &Handler::OnAdFailedToLoad)};
}

template <class Handler>
engine::AdShowListener MakeAdShowListener(Handler* handler)
{
    engine::AdShowListener listener;
    listener.onComplete = AdsListener(handler, &Handler::OnAdShowComplete);
    listener.onFailed = AdsListener(handler, &Handler::OnAdShowFailure);
    // Show start and click need no reaction.
    listener.onStart = [](const std::string&) {};
    listener.onClick = [](const std::string&) {};
    return listener;
}
