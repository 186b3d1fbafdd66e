/*
 * Checks the process-wide application services: folders, links, quitting, focus and network state.
 * These settings outlive a single test, so tests clear overrides they depend on, and drop handlers
 * that refer to their local variables. Links go to a fake opener that records them instead of
 * launching anything.
 */
#include "TempFolder.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Network.h"
#include "platform/services/FakeLinkOpener.h"
#include "platform/services/Services.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

TEST(Application, NamesAndVersionComeFromTheBuild)
{
    EXPECT_EQ(Application::ProductName(), "Tank Raid");
    EXPECT_EQ(Application::CompanyName(), "Vantolo Games Studio");
    EXPECT_EQ(Application::Version(), TANKRAID_VERSION);
    // The comparison above would also hold if both sides were empty.
    EXPECT_FALSE(Application::Version().empty());
}

TEST(Application, FoldersFollowTheXdgVariablesAndAreCreated)
{
    TempFolder home;
    // An override wins over the environment, so one set earlier would hide the variables under
    // test.
    Application::SetPersistentDataPath({});
    Application::SetTemporaryCachePath({});
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home.Path() / "data").c_str(), 1);
    // A relative path is not accepted, so the cache falls back to .cache under HOME.
    setenv("XDG_CACHE_HOME", "relative/ignored", 1);

    const fs::path data = Application::PersistentDataPath();
    EXPECT_EQ(data, home.Path() / "data" / "Vantolo Games Studio" / "Tank Raid");
    EXPECT_TRUE(fs::is_directory(data));
    const fs::path cache = Application::TemporaryCachePath();
    EXPECT_EQ(cache, home.Path() / ".cache" / "Vantolo Games Studio" / "Tank Raid");
    EXPECT_TRUE(fs::is_directory(cache));

    unsetenv("XDG_DATA_HOME");
    // The same call now gives another folder, so the environment is read again and not remembered
    // from the first call.
    EXPECT_EQ(Application::PersistentDataPath(), home.Path() / ".local" / "share" / "Vantolo Games Studio" / "Tank Raid");
}

TEST(Application, FolderOverridesWinAndEmptyReturnsToTheDefault)
{
    TempFolder home;
    setenv("XDG_DATA_HOME", (home.Path() / "xdg").c_str(), 1);
    Application::SetPersistentDataPath(home.Path() / "mine");
    Application::SetTemporaryCachePath(home.Path() / "tmp");
    EXPECT_EQ(Application::PersistentDataPath(), home.Path() / "mine");
    EXPECT_EQ(Application::TemporaryCachePath(), home.Path() / "tmp");
    EXPECT_TRUE(fs::is_directory(home.Path() / "tmp"));
    // An empty path means no override rather than an empty folder name.
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::PersistentDataPath(), home.Path() / "xdg" / "Vantolo Games Studio" / "Tank Raid");
}

TEST(Application, OnlyHttpAndHttpsLinksReachTheOpener)
{
    // Stands in for the link opener during this test and keeps each link it is handed.
    ScopedService<LinkOpener, FakeLinkOpener> opener;
    LogCapture log;
    // The scheme matches in either case, and the link is passed on exactly as written, capitals
    // and query included.
    for (const char* url : {"https://example.org/game", "http://example.org", "HTTPS://Example.org/a?b=c&d=e"}) {
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    }
    // Besides other schemes, these cover a missing host, a missing colon, a space, a line break,
    // empty text and a character in front of the scheme.
    for (const char* url : {"ftp://example.org", "file:///etc/passwd", "javascript:alert(1)", "https://",
             "https:///path", "http//example.org", "https://exa mple.org", "https://a.org/\n--x", "", "-https://a.org",
             "mailto:x@example.org"}) {
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    }
    // Well formed, but 3014 characters long: 14 for the beginning and 3000 for the path.
    EXPECT_FALSE(Application::OpenURL("https://a.org/" + std::string(3000, 'x')));
    // The list holds the three accepted links alone, so a refused one never got as far as the
    // opener.
    EXPECT_EQ(opener->opened,
        (std::vector<std::string>{"https://example.org/game", "http://example.org", "HTTPS://Example.org/a?b=c&d=e"}));
    // Refusals are logged on one line each, control characters escaped.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
        "Refused to open link (only http and https links open): https://a.org/\\x0a--x"));
}

TEST(Application, QuitIsAFlagTheLoopReads)
{
    EXPECT_FALSE(Application::IsQuitRequested());
    // Quit returns to its caller and the process goes on; the request stands until it is cleared.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST(Application, FocusHandlerHearsOnlyChanges)
{
    std::vector<bool> heard;
    Application::SetFocusChangedHandler([&](bool focused) { heard.push_back(focused); });
    // The application already counts as focused, so this call is not reported. Of the four calls,
    // only the second and the last change anything.
    Application::SetFocused(true);
    Application::SetFocused(false);
    Application::SetFocused(false);
    Application::SetFocused(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::IsFocused());
    // The handler holds a reference to the local vector and must not outlive it.
    Application::SetFocusChangedHandler(nullptr);
}

// The window may lose and regain its focus under an overlay: the game gets its focus back
// only once both have let go, and hears each change once.
TEST(Application, AnOverlayHoldsTheFocusWhateverTheWindowDoes)
{
    std::vector<bool> heard;
    Application::SetFocusChangedHandler([&](bool focused) { heard.push_back(focused); });
    // Taking the focus is itself reported as a loss, the first entry in the list.
    Application::SetFocusTakenByOverlay(true);
    Application::SetFocused(false);
    Application::SetFocused(true);
    // The window has its focus back, but the overlay still holds it.
    EXPECT_FALSE(Application::IsFocused());
    Application::SetFocused(false);
    // Now the overlay lets go while the window is unfocused, so the game still has no focus and
    // hears nothing.
    Application::SetFocusTakenByOverlay(false);
    EXPECT_FALSE(Application::IsFocused());
    Application::SetFocused(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::IsFocused());
    Application::SetFocusChangedHandler(nullptr);
}

TEST(Network, OverridePinsTheAnswer)
{
    Network::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
    Network::SetReachabilityOverride(NetworkReachability::Reachable);
    EXPECT_EQ(Network::Reachability(), NetworkReachability::Reachable);
    Network::SetReachabilityOverride(std::nullopt);
    // Without an override the answer depends on the machine running the test, so either value is
    // accepted.
    const NetworkReachability system = Network::Reachability();
    EXPECT_TRUE(system == NetworkReachability::Reachable || system == NetworkReachability::NotReachable);
}
