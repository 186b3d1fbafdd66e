/*
 * Passes the run-wide options on to the static classes that keep them, in an order that matters.
 * The log file opens first, so that a warning from the folder lock can reach it, and both folder
 * overrides are in place before the lock is tried on the path they decide.
 */
#include "platform/app/AppSetup.h"

#include "platform/app/Application.h"
#include "platform/app/DataFolderLock.h"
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
    // Taken before anything reads the folder, so that a second copy says so at once.
    DataFolderLock::MayWrite(Application::PersistentDataPath());
    ServiceEndpoints::OverrideRemoteConfigUrl(options.remoteConfig);
    DesktopAdSettings::SetCommandLine({options.adsOffline, options.adsFailLoads, options.adsFailShows});
    // A given seed of 0 counts as given: the test is on the optional, not on its value.
    Random::InitState(options.seed ? *options.seed : std::random_device{}());
}

} // namespace engine
