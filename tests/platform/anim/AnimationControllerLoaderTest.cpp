/*
 * Checks that a controller file loads into the expected states and that faulty text is refused
 * with a message pointing at the fault. The good file goes through the load by resource path,
 * while the faulty texts go straight to the parser under the made-up name x.json and so need no
 * files on disk.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "platform/app/Log.h"
#include "platform/assets/DataError.h"

using engine::AnimationControllerLoader;

namespace {

class AnimationControllerLoaderTest : public AnimFixture {};

// The members are spliced in after the length, so a non-empty argument has to begin with a comma:
// `, "next": "B"` gives one state A of length 1 that also has a next.
std::string StateWith(const std::string& members)
{
    return R"({"states": [{"name": "A", "length": 1)" + members + "}]}";
}

TEST_F(AnimationControllerLoaderTest, ReadsTheTankFile)
{
    auto c = AnimationControllerLoader::Load("Animations/Tank");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->path, "Animations/Tank");
    // The default state is an index into the states, not a name.
    EXPECT_EQ(c->states[c->defaultState].name, "Idle");
    const engine::AnimationState* idle = c->FindState("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->loop);
    ASSERT_EQ(idle->events.size(), 3u);
    EXPECT_EQ(idle->events.front().argument, "start"); // sorted by time
    EXPECT_FALSE(c->FindState("Hold")->loop);
    // Loading the same path again must give the very same controller, not an equal copy, and an
    // unknown path gives null rather than an exception.
    EXPECT_EQ(AnimationControllerLoader::Load("Animations/Tank"), c);
    EXPECT_EQ(AnimationControllerLoader::Load("Animations/None"), nullptr);
}

TEST_F(AnimationControllerLoaderTest, FaultsNameTheFileAndTheField)
{
    std::string manyStates = R"({"states": [)";
    // The bound is inclusive: S0 to S256 make 257 states, one over the limit. Their names differ,
    // so the check for duplicate names cannot be what refuses them.
    for (int i = 0; i <= 256; ++i) manyStates += (i ? "," : "") + std::string(R"({"name": "S)") + std::to_string(i) + R"(", "length": 1})";
    manyStates += "]}";
    struct Case {
        std::string text;
        std::string message;
    };
    // Each message is only a part of the expected text, and indexes in field paths count from 0.
    // Apart from its one fault a case is kept valid: a key at time 2 lies beyond the state's
    // length of 1, and keys at 0.5 and then 0.2 put the blame on keys[1], the later one in the
    // file.
    const Case cases[] = {
        {"{", "x.json: not valid JSON"},
        {R"({"states": []})", "x.json: field 'states': needs at least one state"},
        {manyStates, "x.json: field 'states': more than 256 entries"},
        {StateWith(R"(, "lenght": 2)"), "field 'states[0].lenght': unknown member"},
        {R"({"states": [{"name": "A"}]})", "field 'states[0].length': missing"},
        {StateWith(R"(, "length": -1)"), "field 'states[0].length'"},
        {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})", "field 'states[1].name': a second state"},
        {StateWith(R"(, "next": "B")"), "field 'states[0].next': no state named 'B'"},
        {StateWith(R"(, "tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}])"),
         "field 'states[0].tracks[0].property': unknown property 'size'"},
        {StateWith(R"(, "tracks": [{"property": "alpha", "keys": [{"time": 2, "value": 1}]}])"),
         "field 'states[0].tracks[0].keys[0].time'"},
        {StateWith(R"(, "tracks": [{"property": "alpha", "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}])"),
         "field 'states[0].tracks[0].keys[1].time': keys must be in time order"},
        {StateWith(R"(, "tracks": [{"property": "position", "keys": [{"time": 0, "value": 1}]}])"),
         "field 'states[0].tracks[0].keys[0].value': expected [x, y]"},
        {StateWith(R"(, "tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "Sprites/Nope"}]}])"),
         "field 'states[0].tracks[0].keys[0].value': no sprite at 'Sprites/Nope'"},
        {StateWith(R"(, "tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "../x"}]}])"),
         "is not a resource path"},
        {StateWith(R"(, "events": [{"time": 0.5}])"), "field 'states[0].events[0].operation': missing"},
        {R"({"states": [{"name": "A", "length": 1}], "parameters": {"p": 1.5}})", "field 'parameters.p': expected a whole number"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"parameter": "p", "equals": 1, "to": "A"}]})",
         "field 'transitions[0].parameter': no parameter named 'p'"},
        {R"({"states": [{"name": "A", "length": 1}], "defaultState": "B"})", "field 'defaultState': no state named 'B'"},
    };
    for (const Case& c : cases) {
        // The text with 257 states runs to thousands of characters, so the trace shows just its
        // start.
        SCOPED_TRACE(c.text.substr(0, 120));
        try {
            AnimationControllerLoader::Parse(c.text, "x.json");
            // Reached only if Parse did not throw. Exceptions of other types are not caught below
            // and fail the test too.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
