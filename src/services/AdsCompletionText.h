#pragma once
#include <string>

#include "platform/services/AdService.h"

// How the front end's log lines name the outcome of a shown ad.
inline std::string AdsCompletionText(engine::AdShowCompletion completion)
{
    switch (completion) {
    case engine::AdShowCompletion::Completed: return "COMPLETED";
    case engine::AdShowCompletion::Skipped: return "SKIPPED";
    case engine::AdShowCompletion::Unknown: break;
    }
    return "UNKNOWN";
}
