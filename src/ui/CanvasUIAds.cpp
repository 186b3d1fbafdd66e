// Calls into the advertising front end. Without one in the scene no ad is shown.
#include "ui/CanvasUI_Script.h"

bool CanvasUI_Script::IsAdEnabled() const { return false; }

void CanvasUI_Script::ShowInterstitialAd() {}

void CanvasUI_Script::CloseBannerAd() {}

engine::Routine CanvasUI_Script::ifAllowedThenDisplayBannerAd(float givenDelay)
{
    co_await engine::WaitForSecondsRealtime{givenDelay};
}
