/*
 * Checks that each link operation, called by name, passes the expected address to the link opener.
 * A fake opener takes the real one's place and records addresses, so no browser starts. The Build
 * Settings template is placed in the world before the script is used.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/assets/Resources.h"
#include "platform/services/FakeLinkOpener.h"
#include "platform/services/Services.h"
#include "ui/InfoMenuHyperlinksScript.h"

namespace {

class InfoMenuHyperlinksTest : public SceneFixture {
protected:
    engine::ScopedService<engine::LinkOpener, engine::FakeLinkOpener> opener;
};

// The buttons reach the operations by name; the links are the shipped build's.
TEST_F(InfoMenuHyperlinksTest, EachButtonOpensItsShippedLink)
{
    runtime->Instantiate(*engine::Resources::LoadTemplate("Prefabs/_Managers/Build Settings"));
    auto* links = runtime->CreateGameObject("Links")->AddComponent<InfoMenuHyperlinksScript>();
    const std::pair<const char*, const char*> cases[] = {
        {"LinkToWeb", "https://vantolo.example.com/"},
        {"LinkToLinkedIn", "https://vantolo.example.com/linkedin"},
        {"LinkToFacebook", "https://vantolo.example.com/facebook"},
        {"LinkToInstagram", "https://vantolo.example.com/instagram"},
        {"LinkToGameInGooglePlayStore", "https://vantolo.example.com/store/tank-raid"},
        {"LinkToOrganizationInGooglePlayStore", "https://vantolo.example.com/store/developer"},
    };
    for (const auto& [operation, link] : cases) {
        ASSERT_TRUE(links->InvokeOperation(operation)) << operation;
        // back() on an empty list is undefined, so this must stop the test first.
        ASSERT_FALSE(opener->opened.empty());
        EXPECT_EQ(opener->opened.back(), link) << operation;
    }
    // One entry for each of the six operations: none may open a second link along the way.
    EXPECT_EQ(opener->opened.size(), std::size(cases));
}

} // namespace
