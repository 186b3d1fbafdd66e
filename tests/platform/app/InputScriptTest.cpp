/*
 * Checks the text format of input replays in both directions. Parse turns lines into events, a
 * seed and state checkpoints, or into one error that names the source and line; Load does the same
 * for a file. Format, SeedLine, StateLine and KeyNameFor go the other way, and their output is
 * parsed again to show that both sides agree. Parsing carries state from line to line: frames may
 * not go backwards, and a touch must be down before it moves or lifts. Seeds and states travel as
 * comment lines, so a malformed one is just a comment.
 */
#include "TempFolder.h"
#include "platform/app/InputScript.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

using namespace engine;
using Action = InputScriptAction;

TEST(InputScript, ReadsEveryKindOfEventInOrder)
{
    // The text also mixes in what a hand-edited file may hold: a blank line, a trailing comment, a
    // tab as separator, a Windows line ending and a last line without a newline.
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
    // Twelve lines give ten events, as the comment and the blank line yield none.
    ASSERT_EQ(result.events.size(), 10u);
    const auto& e = result.events;
    EXPECT_EQ(e[0].action, Action::TouchDown);
    EXPECT_EQ(e[0].touchId, 0);
    EXPECT_FLOAT_EQ(e[0].y, 200.5f);
    EXPECT_EQ(e[1].frame, 3);
    EXPECT_EQ(e[1].action, Action::TouchMove);
    // What code holds depends on the action: an SDL keycode for keys, a controller button or a
    // controller axis for the pad.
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
        // A byte that would end or forge the message is shown, not passed on.
        {std::string("1 key down a\0b", 14), "s:1: unknown key 'a\\x00b'"},
        {"1 key down a\x1b[2J", "s:1: unknown key 'a\\x1b[2J'"},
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

    // The path takes the place of the source name, so a bad line reads as path, line number and
    // message.
    EXPECT_EQ(InputScript::Load(folder.Write("bad.txt", "2 key down a\n2 key down what\n")).error,
        (folder.Path() / "bad.txt").string() + ":2: unknown key 'what'");
    EXPECT_EQ(InputScript::Load(folder.Path() / "none.txt").error,
        (folder.Path() / "none.txt").string() + ": no such file");
    // One byte over the limit of 4 * 1024 * 1024 = 4194304. The single line is also far too long,
    // but the size is what gets reported.
    const auto huge = folder.Write("huge.txt", std::string(InputScript::MAX_FILE_BYTES + 1, '#'));
    EXPECT_EQ(InputScript::Load(huge).error, huge.string() + ": larger than 4194304 bytes");
}

TEST(InputScript, FormattedEventsReadBackAsTheyWere)
{
    // Each line is written exactly as Format prints it, for instance 200.5 and 110 without
    // trailing zeros, because the comparison below is on text. Their order matters too: finger 0
    // goes down, moves aside for the mouse and lifts, and the mouse lifts before it goes down
    // again.
    const std::string lines[] = {"0 touch down 0 100 200.5", "3 touch move mouse 110 190", "3 touch up 0 0 16384",
        "4 key down lshift", "5 key up f12", "6 pad button down rightshoulder", "7 pad axis leftx -0.75",
        "8 pad axis righttrigger 1", "8 touch up mouse 1 1", "9 touch down mouse 1 1"};
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    // The mouse's touch is separate from finger 0, so both may be down at once.
    const auto parsed = InputScript::Parse("0 touch down mouse 5 5\n" + script, "s");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.events.at(0).touchId, InputScript::MOUSE_TOUCH_ID);
    for (size_t i = 0; i < std::size(lines); ++i) {
        // The extra mouse line in front is event 0, so line i is event i + 1. That line is needed
        // because the first mouse event in the list is a move.
        const InputScriptEvent& e = parsed.events.at(i + 1);
        EXPECT_EQ(InputScript::Format(e), lines[i]);
        // Alone in a script these two would be refused, since their touch was never put down. A
        // key up has no such rule, so the f12 line is parsed alone as well.
        if (e.action == Action::TouchMove || e.action == Action::TouchUp) continue;
        const auto again = InputScript::Parse(InputScript::Format(e), "again");
        EXPECT_TRUE(again.Ok()) << again.error;
    }
    // The error uses the word from the script, not the number behind MOUSE_TOUCH_ID.
    EXPECT_EQ(InputScript::Parse("1 touch up mouse 1 1", "s").error, "s:1: touch mouse is not down");
}

TEST(InputScript, TheSeedLineNamesTheSeedAndOtherCommentsStayComments)
{
    EXPECT_EQ(InputScript::Parse(InputScript::SeedLine(4294967295u) + "\n1 key down a\n", "s").seed, 4294967295u);
    // A seed counts only as a whole line of its own: further words, a negative number or a place
    // behind an event leave it a plain comment.
    for (const char* text : {"# seed of the bug\n", "# seed 12 and more\n", "# seed -1\n", "1 key down a # seed 5\n", "\n"})
        EXPECT_FALSE(InputScript::Parse(text, "s").seed) << text;
    EXPECT_FALSE(InputScript::Parse("# seed 3\n1 key down what\n", "s").seed);
}

TEST(InputScript, StateLinesReadBackInOrderAndMalformedOnesStayComments)
{
    // The first fingerprint has its top bit set, so it needs all 64 bits unsigned; the second is
    // 0, which must still be written with all its digits to be read back.
    const std::string states = InputScript::StateLine({59, 0xfedcba9876543210ull}) + "\n1 key down a\n" +
        InputScript::StateLine({119, 0}) + "\n";
    EXPECT_EQ(states.substr(0, states.find('\n')), "# state 59 fedcba9876543210");
    const auto parsed = InputScript::Parse(states, "s");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    ASSERT_EQ(parsed.checkpoints.size(), 2u);
    EXPECT_EQ(parsed.checkpoints[0].frame, 59);
    EXPECT_EQ(parsed.checkpoints[0].fingerprint, 0xfedcba9876543210ull);
    EXPECT_EQ(parsed.checkpoints[1].frame, 119);
    EXPECT_EQ(parsed.checkpoints[1].fingerprint, 0u);
    // A fingerprint is exactly 16 hex digits: one digit fewer, a g or a 0x prefix spoils it. The
    // frame has the same upper limit as events, so 1000000001 is one too many.
    for (const char* text : {"# state 59\n", "# state 59 00000000000000f\n", "# state -1 00000000000000ff\n",
             "# state 59 00000000000000fg\n", "# state 59 0x000000000000ff\n", "# state 59 00000000000000ff 1\n",
             "# state 1000000001 00000000000000ff\n", "1 key down a # state 59 00000000000000ff\n"}) {
        const auto comment = InputScript::Parse(text, "s");
        EXPECT_TRUE(comment.Ok() && comment.checkpoints.empty()) << text;
    }
    // Both lines are well formed, so here the wrong order is an error and not a comment.
    EXPECT_EQ(InputScript::Parse(InputScript::StateLine({119, 1}) + "\n" + InputScript::StateLine({59, 1}), "s").error,
        "s:2: state of frame 59 comes after frame 119");
}

TEST(InputScript, KeysAreNamedAsAReplayPressesThem)
{
    for (const char* name : {"w", "7", "space", "escape", "return", "lshift", "up", "f11"}) {
        const auto parsed = InputScript::Parse(std::string("0 key down ") + name, "s");
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        // The name goes full circle: the script gives a keycode, ScancodeOf turns it into the
        // physical key, and KeyNameFor has to return the name the script used.
        EXPECT_EQ(InputScript::KeyNameFor(InputScript::ScancodeOf(parsed.events.at(0).code)), name);
    }
    // The keypad's 5 has no name in scripts and is not passed off as the digit key.
    EXPECT_EQ(InputScript::KeyNameFor(SDL_SCANCODE_KP_5), "");
    EXPECT_EQ(InputScript::KeyNameFor(SDL_SCANCODE_UNKNOWN), "");
}
