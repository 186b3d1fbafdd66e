/*
 * Exposes two endpoint strings as named fields and passes both to ServiceEndpoints in Awake, so
 * they must be filled in before Awake runs.
 */
#include "platform/services/ServiceEndpointSettings.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/services/ServiceEndpoints.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ServiceEndpointSettings);

void ServiceEndpointSettings::Reflect(FieldVisitor& v)
{
    v.Field("remoteConfigUrl", remoteConfigUrl);
    v.Field("analyticsUrl", analyticsUrl);
}

void ServiceEndpointSettings::Awake() { ServiceEndpoints::SetFromData(remoteConfigUrl, analyticsUrl); }

} // namespace engine
