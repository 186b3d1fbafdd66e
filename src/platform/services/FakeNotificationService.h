/*
 * Replaces real notifications with public vectors that a test can inspect. Cancel, register and
 * send calls share one text log in call order, while separate lists keep the full channels and
 * notifications; status queries go to a list of their own and not into that log.
 */
#pragma once
#include "platform/services/NotificationService.h"

#include <string>
#include <vector>

namespace engine {

// Records every call in order and answers status questions with a scripted value.
class FakeNotificationService : public NotificationService {
public:
    struct Sent {
        int id;
        std::string channelId;
        Notification notification;
    };

    void CancelAllDisplayed() override { calls.push_back("CancelAllDisplayed"); }
    void CancelAllScheduled() override { calls.push_back("CancelAllScheduled"); }
    void CancelAll() override { calls.push_back("CancelAll"); }
    void RegisterChannel(const NotificationChannel& channel) override
    {
        calls.push_back("RegisterChannel " + channel.id);
        channels.push_back(channel);
    }
    int Send(const Notification& notification, const std::string& channelId) override
    {
        // The id is the 1-based position in sent: the first Send returns 1, the second 2.
        // Cancelling leaves sent untouched, so it does not restart the numbering.
        const int id = static_cast<int>(sent.size()) + 1;
        calls.push_back("Send " + channelId);
        sent.push_back({id, channelId, notification});
        return id;
    }
    NotificationStatus Status(int id) const override
    {
        statusQueries.push_back(id);
        return statusReply;
    }

    std::vector<std::string> calls;
    std::vector<NotificationChannel> channels;
    std::vector<Sent> sent;
    // Mutable because Status is const yet records each id it is asked about.
    mutable std::vector<int> statusQueries;
    NotificationStatus statusReply = NotificationStatus::Unknown;
};

} // namespace engine
