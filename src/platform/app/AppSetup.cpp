/*
 * Hands each parsed start-up option to the module that keeps it, opening the log file before any
 * other step.
 */
#include "platform/app/AppSetup.h"

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/services/ServiceEndpoints.h"
#include "platform/services/DesktopAdSettings.h"

#include <random>

namespace engine {

void AppSetup::Apply(const CommandLineOptions& options)
{
    if (!options.log.empty()) Log::OpenFile(options.log);
    Application::SetPersistentDataPath(options.dataDir);
    Application::SetTemporaryCachePath(options.cacheDir);
    ServiceEndpoints::OverrideRemoteConfigUrl(options.remoteConfig);
    DesktopAdSettings::SetCommandLine({options.adsOffline, options.adsFailLoads, options.adsFailShows});
    // Tests whether a seed was given, not its value, so --seed 0 is a given seed too.
    Random::InitState(options.seed ? *options.seed : std::random_device{}());
}

} // namespace engine
