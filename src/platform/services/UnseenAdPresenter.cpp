/*
 * Reports each card as watched to its end once its duration has passed, leaving the click callback
 * unused.
 */
#include "platform/services/UnseenAdPresenter.h"

#include "platform/services/MainThreadQueue.h"

namespace engine {

void UnseenAdPresenter::ShowCard(AdFormat, double seconds, std::function<void(bool watchedToEnd)> onClosed,
                                 std::function<void()>)
{
    MainThreadQueue::PostAfter(seconds, [onClosed = std::move(onClosed)] { onClosed(true); });
}

} // namespace engine
