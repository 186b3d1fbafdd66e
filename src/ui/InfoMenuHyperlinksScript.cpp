/*
 * Exposes six operations by name, each of which hands one address constant from LocalizationScript
 * to the platform's OpenURL. The component holds no state and its link methods do not depend on
 * one another, so they can be called in any order.
 */
#include "ui/InfoMenuHyperlinksScript.h"

#include "core/LocalizationScript.h"
#include "platform/app/Application.h"
#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(InfoMenuHyperlinksScript);

using L = LocalizationScript;

void InfoMenuHyperlinksScript::Reflect(engine::FieldVisitor& v)
{
    // Operations are registered under these strings, not under the method names: renaming a method
    // is harmless, but changing a string breaks whatever refers to the operation by it.
    v.Operation("LinkToWeb", [this] { LinkToWeb(); });
    v.Operation("LinkToLinkedIn", [this] { LinkToLinkedIn(); });
    v.Operation("LinkToFacebook", [this] { LinkToFacebook(); });
    v.Operation("LinkToInstagram", [this] { LinkToInstagram(); });
    v.Operation("LinkToGameInGooglePlayStore", [this] { LinkToGameInGooglePlayStore(); });
    v.Operation("LinkToOrganizationInGooglePlayStore", [this] { LinkToOrganizationInGooglePlayStore(); });
}

void InfoMenuHyperlinksScript::LinkToWeb() { engine::Application::OpenURL(L::LINK_TO_VANTOLO_WEB); }
void InfoMenuHyperlinksScript::LinkToLinkedIn() { engine::Application::OpenURL(L::LINK_TO_VANTOLO_LINKEDIN); }
void InfoMenuHyperlinksScript::LinkToFacebook() { engine::Application::OpenURL(L::LINK_TO_VANTOLO_FACEBOOK); }
void InfoMenuHyperlinksScript::LinkToInstagram() { engine::Application::OpenURL(L::LINK_TO_VANTOLO_INSTAGRAM); }

void InfoMenuHyperlinksScript::LinkToGameInGooglePlayStore()
{
    engine::Application::OpenURL(L::LINK_TO_GAME_IN_GOOGLE_PLAY_STORE);
}

void InfoMenuHyperlinksScript::LinkToOrganizationInGooglePlayStore()
{
    engine::Application::OpenURL(L::LINK_TO_ORGANIZATION_IN_GOOGLE_PLAY_STORE);
}
