#pragma once
#include "platform/scene/Component.h"

// The link buttons of the info panel: each opens one of the maker's pages, or the game's
// own store page, with the platform's link opener.
class InfoMenuHyperlinksScript : public engine::Component {
public:
    void Reflect(engine::FieldVisitor& v) override;

    void LinkToWeb();
    void LinkToLinkedIn();
    void LinkToFacebook();
    void LinkToInstagram();
    void LinkToGameInGooglePlayStore();
    void LinkToOrganizationInGooglePlayStore();
};
