/*
 * Plays one level and checks that a table of actions puts the expected lines into the log. Rows
 * without an action are looked up in a capture opened before the level starts. The other rows run
 * in table order: each gets a capture of its own, performs its action, steps two frames and is
 * then looked up. They share the one running level, so what a row leaves behind is where the next
 * one starts, and moving rows can change results. A missing line fails its own row and the loop
 * goes on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelSceneFixture.h"
#include "platform/serial/DateTime.h"

// The debug log's lines are what a developer searches for: each scenario must log its
// line word for word. One level, the scenarios one after another.
namespace {

using engine::LogLevel;

class QuotedLogLinesTest : public LevelSceneFixture {
protected:
    struct Case {
        const char* scenario;
        std::function<void()> act; // none: the line is logged while the level starts
        LogLevel level;
        std::string line;
        bool prefixOnly = false; // the rest of the line holds a time or a path
    };

    // Both the level and the text have to fit, so an Error with the right words does not satisfy a
    // Message row. For prefixOnly rows, rfind with position 0 can match at the start of the line
    // alone, which makes it a test for a prefix and not a search through the text.
    bool Logged(const engine::LogCapture& log, const Case& c) const
    {
        for (const engine::LogLine& l : log.Lines())
            if (l.level == c.level && (c.prefixOnly ? l.text.rfind(c.line, 0) == 0 : l.text == c.line)) return true;
        return false;
    }
    // Hands the button straight to the controller's ExecuteButtonsAction. ASSERT_NE leaves this
    // helper alone, not the test: with a missing button the row goes on and reports its missing
    // line as well.
    void PressAnywhere(const std::string& name)
    {
        engine::GameObject* button = runtime->Find(name, true);
        ASSERT_NE(button, nullptr) << name;
        ui->ExecuteButtonsAction(*button);
    }
};

TEST_F(QuotedLogLinesTest, EachScenarioLogsItsLine)
{
    const LogLevel M = LogLevel::Message, E = LogLevel::Error;
    const std::vector<Case> cases{
        {"pause refused at creation", nullptr, M, "isAllowedToChangePauseStatus = False"},
        {"pause allowed 2 s later", nullptr, M, "isAllowedToChangePauseStatus = True"},
        {"reminders scheduled", nullptr, M, "Powiadomienia drugie po 3 dniach od ostatniego wlaczenia gry"},
        {"interstitial loaded", nullptr, M, "[Log Ads][Interstitial Ad] Ad Unit successfully loads content: Android_Interstitial"},
        {"banner loading", nullptr, M,
         "[Log Ads][Banner Ad] Ad Unit is loading content: Android_Banner , options = ", true},
        {"focus lost", [this] { ui->OnApplicationFocus(false); }, M, "iApplicationFocused = False"},
        {"focus back", [this] { ui->OnApplicationFocus(true); }, M, "iApplicationFocused = True"},
        {"sound off", [this] { PressAnywhere("Button Manage Sound"); }, M, "Muting all sound effects"},
        {"sound on", [this] { PressAnywhere("Button Manage Sound"); }, M,
         "Unmuting all sound effects to soundEffectsVolume = 0"},
        {"music off", [this] { PressAnywhere("Button Manage Music"); }, M, "Muting muzyke w tle (Theme)"},
        {"music on", [this] { PressAnywhere("Button Manage Music"); }, M, "Unmuting muzyke w tle (Theme)"},
        {"rewarded shown", [this] { PressAnywhere("Button Video Bonus C"); }, M,
         "[Log Ads][Rewarded Ad] Ad Unit is showing content: Android_Rewarded"},
        {"interstitial shown", [this] { ui->ShowInterstitialAd(); }, M,
         "[Log Ads][Interstitial Ad] Ad Unit is showing content: Android_Interstitial"},
        {"grant called", [this] { ui->GrantBonus(); }, M, "Wywolano funkcje GrantBonus()"},
        {"grant with nothing pending",
         [this] {
             // GrantBonus takes the type from this shared field, which earlier rows have used, so
             // each row that depends on the type writes it first.
             ui->bonusTypeUsed = "None";
             ui->GrantBonus();
         },
         M, "Wnioskowano o brak bonusu bo bonusTypeUsed = None"},
        {"grant of an unknown type",
         [this] {
             // A type outside the known ones must be reported as an Error, the one row here that
             // expects that level.
             ui->bonusTypeUsed = "Q";
             ui->GrantBonus();
         },
         E, "Wnioskowano przyznanie nieznanego rodzaju bonusu. bonusTypeUsed = Q"},
        {"grant of C",
         [this] {
             ui->bonusTypeUsed = "C";
             ui->GrantBonus();
         },
         M, "Bonus type: C is granted"},
        {"ads sequence step",
         [this] {
             // Starts a row of three ads and grants its first step, hence one ad and one hour in
             // the expected text. The sequence is left unfinished on purpose: the next row breaks
             // it off.
             ui->CloseRewardInfoMenuPanel();
             ui->bonusTypeUsed = "Z Bonus_Ads_03";
             ui->GrantBonus();
         },
         M, "1 ads shown = 1 h without ads"},
        {"sequence broken off", [this] { ui->ReactWhenRewardedAdResultIsFailed(); }, M,
         "Wywolano funkcje: React When Rewarded Ad Result Is Failed"},
        {"ad-free time over",
         [this] {
             // A full minute in the past, as ten minutes ahead in the next row, keeps the answer
             // independent of how long the row takes to run.
             gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(-60);
             ui->IsTemporaryBonusAdsFreeStillValid();
         },
         M, "Bonus Temporarly No Ads is valid = False"},
        {"ad-free time running",
         [this] {
             gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(600);
             ui->IsTemporaryBonusAdsFreeStillValid();
         },
         M, "Bonus Temporarly No Ads is valid = True"},
        {"ad-free minutes", [this] { ui->SetExpirationAdsFreeTime(90); }, M, "B. givenTimeInMinutes = 90"},
        {"ad-free start", [this] { ui->SetExpirationAdsFreeTime(90); }, M, "C. timestampFromWhereToAddGivenMinutes = ",
         true},
        {"ad-free end", [this] { ui->SetExpirationAdsFreeTime(90); }, M, "D. NEW timestampMomentWhenAdsBonusExpires = ",
         true},
        {"ad-free span",
         [this] {
             // The rows above have already pushed the end forward by 90 minutes at a time. With
             // the end back in the past, the 90 minutes count from now, and the total of 1 h 30
             // min begins with "01:".
             gm->timestampMomentWhenAdsBonusExpires = engine::DateTime::UtcNow().AddSeconds(-60);
             ui->SetExpirationAdsFreeTime(90);
         },
         M, "E. Total hours without ads = 01:", true},
        {"share", [this] { ui->StartCoroutine(ui->ShareToSocialMedia()); }, M,
         "gameName = " + std::string(engine::Application::ProductName())},
        {"result counted for the rating", [this] { ui->ActivateSuccededLevelPanel(true, 2); }, M,
         "static Counter Accomplished Level With Awards Nr_1or2 = 1"},
    };
    // Opened before Start, as it has to catch what is logged while the level loads and through the
    // two frames after it.
    engine::LogCapture start;
    Start(5);
    Frames(2);
    for (const Case& c : cases) {
        if (c.act) continue;
        EXPECT_TRUE(Logged(start, c)) << c.scenario << ": no line \"" << c.line << "\"";
    }
    for (const Case& c : cases) {
        if (!c.act) continue;
        // A new capture for each row keeps an earlier row's output from passing for this one's.
        // The calls of SetExpirationAdsFreeTime, for example, log lines that several rows look
        // for.
        engine::LogCapture log;
        c.act();
        // Gives work that does not finish inside the call, such as the share coroutine, two frames
        // to reach its log line.
        Frames(2);
        EXPECT_TRUE(Logged(log, c)) << c.scenario << ": no line \"" << c.line << "\"";
    }
}

} // namespace
