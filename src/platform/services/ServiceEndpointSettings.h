#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace engine {

// Carries the endpoints of the desktop services in a scene's data and hands them to
// ServiceEndpoints when it is created.
class ServiceEndpointSettings : public Component {
public:
    std::string remoteConfigUrl;
    std::string analyticsUrl;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
};

} // namespace engine
