/*
 * Checks how program arguments become options, or one error message when an argument is refused.
 * Parse takes either a plain list of arguments or argc and argv as main receives them, and its
 * result holds both the options and the error, so a test looks at Ok() before it trusts the
 * options. The expected messages are spelled out in full, so rewording one or moving a limit means
 * changing the table here too. The help text is checked separately, by searching it for the flags.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CommandLine, NothingGivenMeansDefaults)
{
    // The list form holds arguments only, without the program name that argv carries in front.
    const auto result = CommandLine::Parse({});
    ASSERT_TRUE(result.Ok());
    const CommandLineOptions& o = result.options;
    EXPECT_FALSE(o.level);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.dataDir.empty());
    // Not given has to stay distinct from given without text: the first leaves the option unset,
    // the second sets it, as the last check of this test shows.
    EXPECT_FALSE(o.remoteConfig);
    EXPECT_FALSE(o.help || o.version);
    // An empty link switches the data's link off.
    EXPECT_EQ(CommandLine::Parse({"--remote-config="}).options.remoteConfig, "");
}

TEST(CommandLine, EveryOptionInBothSpellings)
{
    // The first entry is the program name and must not be read as an argument. Values come both as
    // the next argument (--level 12) and after an equals sign (--frames=600); 4294967295 is 2^32 -
    // 1, the largest seed accepted.
    const char* argv[] = {"tankraid", "--level", "12", "--headless", "--frames=600", "--seed", "4294967295",
        "--data-dir=/tmp/d", "--cache-dir", "/tmp/c", "--size=800x600", "--screenshot", "shot.png",
        "--input=in.txt", "--log", "run.log", "--remote-config", "https://config.example.com/a.json",
        "--selftest", "levels", "--from=3", "--to", "9", "--ads-offline", "--ads-fail-loads",
        "--ads-fail-shows=NOT_READY", "--autoplay", "--harmless-enemies", "--version", "-h"};
    const auto result = CommandLine::Parse(static_cast<int>(std::size(argv)), argv);
    ASSERT_TRUE(result.Ok()) << result.error;
    const CommandLineOptions& o = result.options;
    EXPECT_EQ(o.level, 12);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.cacheDir, "/tmp/c");
    // One value fills two fields: 800x600 is split at the x into width 800 and height 600.
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.input, "in.txt");
    EXPECT_EQ(o.log, "run.log");
    EXPECT_EQ(o.remoteConfig, "https://config.example.com/a.json");
    EXPECT_EQ(o.selftest, "levels");
    EXPECT_EQ(o.from, 3);
    EXPECT_EQ(o.to, 9);
    EXPECT_TRUE(o.adsOffline && o.adsFailLoads);
    EXPECT_EQ(o.adsFailShows, "NOT_READY");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.harmlessEnemies);
    // Both --version and -h are set from one command line, so parsing goes on after --version
    // instead of stopping there.
    EXPECT_TRUE(o.version);
    EXPECT_TRUE(o.help);
}

TEST(CommandLine, LaterValueWinsAndStartMenuIsALevel)
{
    // The two spellings write the same option: the first sets 3, the second replaces it with 0,
    // the lowest level allowed.
    const auto result = CommandLine::Parse({"--level=3", "--level", "0"});
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.options.level, 0);
}

TEST(CommandLine, BadArgumentsAreNamedInTheError)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Numbers are tried just past their limits (10000 where 9999 is the last, 4294967296 where
    // 2^32 - 1 is) and in forms a lenient parser would take: 5x has a valid start, and +1 has a
    // sign.
    const std::vector<Case> cases = {
        {{"--levle", "3"}, "unknown option '--levle' (see --help)"},
        {{"level"}, "unexpected argument 'level' (see --help)"},
        {{"-x"}, "unexpected argument '-x' (see --help)"},
        {{"--"}, "unexpected argument '--' (see --help)"},
        {{"--level"}, "option '--level' needs a value N"},
        {{"--level", "abc"}, "invalid value 'abc' for '--level': expected a whole number from 0 to 9999"},
        {{"--level=-1"}, "invalid value '-1' for '--level': expected a whole number from 0 to 9999"},
        {{"--level=10000"}, "invalid value '10000' for '--level': expected a whole number from 0 to 9999"},
        {{"--level=5x"}, "invalid value '5x' for '--level': expected a whole number from 0 to 9999"},
        {{"--level="}, "invalid value '' for '--level': expected a whole number from 0 to 9999"},
        {{"--frames=0"}, "invalid value '0' for '--frames': expected a whole number from 1 to 1000000000"},
        {{"--seed=4294967296"}, "invalid value '4294967296' for '--seed': expected a whole number from 0 to 4294967295"},
        {{"--seed=+1"}, "invalid value '+1' for '--seed': expected a whole number from 0 to 4294967295"},
        {{"--size=800"}, "invalid value '800' for '--size': expected WIDTHxHEIGHT, each from 1 to 8192"},
        {{"--size=0x600"}, "invalid value '0x600' for '--size': expected WIDTHxHEIGHT, each from 1 to 8192"},
        {{"--size=800x"}, "invalid value '800x' for '--size': expected WIDTHxHEIGHT, each from 1 to 8192"},
        {{"--size=800x600x2"}, "invalid value '800x600x2' for '--size': expected WIDTHxHEIGHT, each from 1 to 8192"},
        // One limit for every run: a headless frame cannot be larger.
        {{"--size=8193x600"}, "invalid value '8193x600' for '--size': expected WIDTHxHEIGHT, each from 1 to 8192"},
        {{"--data-dir="}, "invalid value '' for '--data-dir': expected a path"},
        {{"--selftest="}, "invalid value '' for '--selftest': expected a word"},
        {{"--from=0"}, "invalid value '0' for '--from': expected a whole number from 1 to 9999"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"--help=1"}, "option '--help' takes no value"},
        {{"--ads-fail-shows=not ready"},
         "invalid value 'not ready' for '--ads-fail-shows': expected an error code such as NOT_READY (capitals, digits and _, at most 40)"},
    };
    for (const Case& c : cases) {
        const auto result = CommandLine::Parse(c.arguments);
        // The whole message is compared, not a part of it. A failure is labelled with the first
        // argument only, which for a value given separately is just the option.
        EXPECT_EQ(result.error, c.error) << c.arguments[0];
    }
}

TEST(CommandLine, HelpDocumentsEveryFlag)
{
    const std::string help = CommandLine::HelpText("tankraid");
    EXPECT_TRUE(help.starts_with("Usage: tankraid [OPTION]..."));
    // Each flag is searched together with its placeholder, so a renamed placeholder fails as well.
    // The list is kept by hand: a new option is checked here once it is added.
    for (const char* flag : {"--level N", "--headless", "--frames N", "--seed N", "--data-dir DIR", "--cache-dir DIR",
             "--size WxH", "--screenshot FILE", "--input FILE", "--log FILE", "--selftest WHAT", "--autoplay",
             "--harmless-enemies", "--from A", "--to B",
             "--version", "-h, --help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}
