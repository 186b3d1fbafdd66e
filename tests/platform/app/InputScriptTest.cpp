#include "TempFolder.h"
#include "platform/app/InputScript.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

using namespace engine;
using Action = InputScriptAction;

TEST(InputScript, ReadsEveryKindOfEventInOrder)
{
    const auto result = InputScript::Parse("# a replay\n"
                                           "\n"
                                           "0 touch down 0 100 200.5   # finger on the joystick\n"
                                           "3\ttouch move 0 110 190\r\n"
                                           "3 key down lshift\n"
                                           "4 key up f12\n"
                                           "4 key down w\n"
                                           "5 touch up 0 110 190\n"
                                           "6 pad button down a\n"
                                           "7 pad button up rightshoulder\n"
                                           "8 pad axis leftx -0.75\n"
                                           "9 pad axis righttrigger 1",
        "demo.txt");
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.events.size(), 10u);
    const auto& e = result.events;
    EXPECT_EQ(e[0].action, Action::TouchDown);
    EXPECT_EQ(e[0].touchId, 0);
    EXPECT_FLOAT_EQ(e[0].y, 200.5f);
    EXPECT_EQ(e[1].frame, 3);
    EXPECT_EQ(e[1].action, Action::TouchMove);
    EXPECT_EQ(e[2].code, SDLK_LSHIFT);
    EXPECT_EQ(e[3].action, Action::KeyUp);
    EXPECT_EQ(e[3].code, SDLK_F12);
    EXPECT_EQ(e[4].code, SDLK_w);
    EXPECT_EQ(e[5].action, Action::TouchUp);
    EXPECT_EQ(e[6].action, Action::PadButtonDown);
    EXPECT_EQ(e[6].code, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(e[7].code, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(e[8].action, Action::PadAxis);
    EXPECT_EQ(e[8].code, SDL_CONTROLLER_AXIS_LEFTX);
    EXPECT_FLOAT_EQ(e[8].value, -0.75f);
    EXPECT_EQ(e[9].name, "righttrigger");
}

TEST(InputScript, BadLinesAreReportedWithTheirPlace)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"x touch down 0 1 1", "s:1: frame 'x' is not a number from 0 to 1000000000"},
        {"-1 key down a", "s:1: frame '-1' is not a number from 0 to 1000000000"},
        {"1 mouse down", "s:1: device must be touch, key or pad, not 'mouse'"},
        {"1", "s:1: missing device (touch, key or pad)"},
        {"1 touch press 0 1 1", "s:1: touch phase must be down, move or up, not 'press'"},
        {"1 touch down 10 1 1", "s:1: touch id '10' is not a number from 0 to 9"},
        {"1 touch down 0 1", "s:1: missing y"},
        {"1 touch down 0 nan 1", "s:1: x 'nan' is not a number from 0 to 16384"},
        {"1 touch down 0 1 99999", "s:1: y '99999' is not a number from 0 to 16384"},
        {"1 touch down 0 1 1 extra", "s:1: unexpected 'extra' at the end of the line"},
        {"1 touch down 0 1 1\n2 touch down 0 1 1", "s:2: touch 0 is already down"},
        {"1 touch move 3 1 1", "s:1: touch 3 is not down"},
        {"1 touch down 3 1 1\n2 touch up 3 1 1\n3 touch up 3 1 1", "s:3: touch 3 is not down"},
        {"1 key down Space", "s:1: unknown key 'Space'"},
        {"1 key down f13", "s:1: unknown key 'f13'"},
        {"1 key hold a", "s:1: key phase must be down or up, not 'hold'"},
        {"1 pad button down A", "s:1: unknown pad button 'A'"},
        {"1 pad button down touchpad", "s:1: unknown pad button 'touchpad'"},
        {"1 pad stick leftx 1", "s:1: pad event must be button or axis, not 'stick'"},
        {"1 pad axis leftz 0", "s:1: unknown pad axis 'leftz'"},
        {"1 pad axis leftx 1.5", "s:1: axis value '1.5' is not a number from -1 to 1"},
        {"1 pad axis lefttrigger -0.5", "s:1: axis value '-0.5' is not a number from 0 to 1"},
        {"5 key down a\n# gap\n4 key up a", "s:3: frame 4 comes after frame 5"},
        {"1 key down a\n" + std::string(300, ' ') + "\n", "s:2: line longer than 256 characters"},
    };
    for (const Case& c : cases) {
        const auto result = InputScript::Parse(c.text, "s");
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_TRUE(result.events.empty());
    }
}

TEST(InputScript, LoadNamesTheFileAndRefusesHugeOnes)
{
    TempFolder folder;
    const auto good = folder.Write("in.txt", "2 key down space\n");
    const auto loaded = InputScript::Load(good);
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    EXPECT_EQ(loaded.events.at(0).code, SDLK_SPACE);

    EXPECT_EQ(InputScript::Load(folder.Write("bad.txt", "2 key down a\n2 key down what\n")).error,
        (folder.Path() / "bad.txt").string() + ":2: unknown key 'what'");
    EXPECT_EQ(InputScript::Load(folder.Path() / "none.txt").error,
        (folder.Path() / "none.txt").string() + ": no such file");
    const auto huge = folder.Write("huge.txt", std::string(InputScript::MAX_FILE_BYTES + 1, '#'));
    EXPECT_EQ(InputScript::Load(huge).error, huge.string() + ": larger than 4194304 bytes");
}

TEST(InputScript, FormattedEventsAndTheSeedReadBackExactly)
{
    const std::string text = "seed 4000000000\n"
                             "0 touch down 3 0.100000001 719.333313\n"
                             "2 touch move 3 1279 0\n"
                             "2 touch up 3 1279 0\n"
                             "5 key down space\n"
                             "6 key up f7\n"
                             "7 pad button down dpleft\n"
                             "8 pad axis lefttrigger 0.123456791\n";
    const auto parsed = InputScript::Parse(text, "recorded.txt");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.seed, 4'000'000'000u);
    std::string written = "seed " + std::to_string(*parsed.seed) + "\n";
    for (const auto& e : parsed.events) written += InputScript::Format(e) + "\n";
    EXPECT_EQ(written, text);

    for (const int code : {int('a'), int('7'), int(SDLK_ESCAPE), int(SDLK_RALT), int(SDLK_F1)}) {
        const auto name = InputScript::KeyName(code);
        ASSERT_TRUE(name) << code;
        EXPECT_EQ(InputScript::Parse("0 key down " + *name, "k").events.at(0).code, code) << *name;
    }
    EXPECT_FALSE(InputScript::KeyName(SDLK_KP_ENTER));
}

TEST(InputScript, TheSeedComesOnceBeforeTheEvents)
{
    for (const char* text : {"0 key down a\nseed 1\n", "seed 1\nseed 2\n", "seed\n", "seed -1\n", "seed 1 2\n"}) {
        const auto parsed = InputScript::Parse(text, "s.txt");
        EXPECT_FALSE(parsed.Ok()) << text;
        EXPECT_FALSE(parsed.seed) << text;
    }
}
