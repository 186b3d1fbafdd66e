/*
 * Turns JSON into object trees and checks the settings, references, nesting and error messages
 * that come out, through template loads, direct builds and whole scene loads. FixtureGun is the
 * component the data fills in: its Reflect ties each JSON key to a member. The base fixture reads
 * prepared files from the tests' content folder, while TemplateChainTest moves the content root to
 * a temporary folder and writes its own. The content root is shared state, so teardown drops the
 * runtime first and then puts the usual root back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/Log.h"
#include "platform/assets/DataError.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneManager.h"
#include "platform/assets/TemplateLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "SceneFixture.h"
#include "TempFolder.h"

using namespace engine;
using nlohmann::json;

namespace {

// A plain struct inside a component's list. Having its own Reflect lets an error point into the
// list, as in "shots[0].speed".
struct Shot {
    float speed = 0.0f;
    int kind = 0;
    void Reflect(FieldVisitor& v)
    {
        v.Field("speed", speed);
        v.Field("kind", kind);
    }
};

// Has one member for each kind of value the tests load: numbers, references to objects and to a
// component, a colour, and lists of vectors and of structs.
class FixtureGun : public Component {
public:
    float rate = 1.0f;
    int rounds = 0;
    Ref<GameObject> muzzle;
    Ref<GameObject> self;
    // Refers to a component, yet the data gives an object's path: "." finds the FixtureGun on the
    // same object.
    Ref<FixtureGun> buddy;
    Color tint;
    std::vector<Vector2> offsets;
    std::vector<Shot> shots;
    // Stays -1 until Awake has run, then holds 0 or 1, so "never woken" differs from "saw nobody".
    int awakeSawOthers = -1;
    // These names are the only keys the data may use for this component. A key such as "speedy" is
    // an error and is not skipped.
    void Reflect(FieldVisitor& v) override
    {
        v.Field("rate", rate);
        v.Field("rounds", rounds);
        v.Field("muzzle", muzzle);
        v.Field("self", self);
        v.Field("buddy", buddy);
        v.Field("tint", tint);
        v.Field("offsets", offsets);
        v.Field("shots", shots);
    }
    // Finds Player only if it is already in the world at this moment, which shows whether a
    // scene's objects are all present before the first Awake.
    void Awake() override { awakeSawOthers = GetRuntime().Find("Player") != nullptr; }
};
ENGINE_REGISTER_COMPONENT(FixtureGun);

class TemplateLoaderTest : public SceneFixture {
protected:
    TemplateLoaderTest() { Resources::SetContentRoot(TANKRAID_TESTS_DIR "/platform/assets/fixtures"); }
    ~TemplateLoaderTest() override
    {
        // The runtime is dropped while the fixtures folder is still the content root.
        runtime.reset();
        Resources::SetContentRoot(TANKRAID_CONTENT_DIR);
    }
    // Builds one template from text and returns the error message, or an empty string if the data
    // was accepted. Parsing stays outside the try, so text that is not JSON at all escapes as an
    // exception instead of passing for a data error.
    static std::string ErrorOf(const std::string& text)
    {
        json j = json::parse(text);
        try {
            TemplateLoader::Build({&j}, "bad.json", true);
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(TemplateLoaderTest, LoadsTreeSettingsAndInternalReferences)
{
    const GameObject* tank = Resources::LoadTemplate("Prefabs/Tank");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Tank"), tank); // cached
    auto* gun = tank->GetComponent<FixtureGun>();
    EXPECT_FLOAT_EQ(gun->rate, 2.5f);
    // A path in the data becomes a reference to the object inside this same tree, here two levels
    // down.
    EXPECT_EQ(gun->muzzle.Get(), &tank->GetTransform().Find("Turret/Muzzle")->GetGameObject());
    EXPECT_EQ(gun->self.Get(), tank);
    EXPECT_EQ(gun->buddy.Get(), tank->GetTransform().Find("Turret")->GetGameObject().GetComponent<FixtureGun>());
    EXPECT_NEAR(gun->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(gun->offsets.size(), 2u);
    ASSERT_EQ(gun->shots.size(), 1u);
    EXPECT_EQ(gun->shots[0].kind, 2);
    // The path search reaches the muzzle even though it is switched off.
    EXPECT_FALSE(tank->GetTransform().Find("Turret/Muzzle")->GetGameObject().GetActiveSelf());

    GameObject* copy = runtime->Instantiate(*tank);
    EXPECT_EQ(copy->name, "Tank(Clone)");
    // The copy's reference must lead to its own muzzle. If it still led into the cached template,
    // all copies would share one muzzle that is not in the world.
    EXPECT_EQ(copy->GetComponent<FixtureGun>()->muzzle.Get(),
              &copy->GetTransform().Find("Turret/Muzzle")->GetGameObject());
}

TEST_F(TemplateLoaderTest, NestedTemplateOverridesSettingsAndAddsChildren)
{
    const GameObject* heavy = Resources::LoadTemplate("Prefabs/Heavy Tank");
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(heavy->name, "Heavy Tank");
    // Settings for a component the included template already has go into that component. A second
    // gun would mean they were added beside it.
    EXPECT_EQ(heavy->GetComponents<FixtureGun>().size(), 1u);
    EXPECT_EQ(heavy->GetComponent<FixtureGun>()->rounds, 9);
    // A value the outer file does not override keeps the one from the included template: the same
    // 2.5 as on the Tank.
    EXPECT_FLOAT_EQ(heavy->GetComponent<FixtureGun>()->rate, 2.5f);
    EXPECT_NE(heavy->GetTransform().Find("Extra"), nullptr);
    EXPECT_EQ(heavy->GetComponent<FixtureGun>()->muzzle.Get(),
              &heavy->GetTransform().Find("Turret/Muzzle")->GetGameObject());
}

TEST_F(TemplateLoaderTest, StrictErrorsNameTheFileAndTheField)
{
    struct Case {
        const char* data;
        const char* expected;
    };
    // Each row breaks one rule, apart from the fifth: its "." reference is valid, so it must build
    // with no error. Fractions are refused for whole numbers and not rounded, and a path that
    // leads out of the content folder is reported as no template.
    const Case cases[] = {
        {R"({"name": "a", "components": [{"type": "NoSuchType"}]})", "unknown component type 'NoSuchType'"},
        {R"({"name": "a", "components": [{"type": "FixtureGun", "speedy": 1}]})", "(FixtureGun).speedy': unknown field"},
        {R"({"name": "a", "components": [{"type": "FixtureGun", "rounds": 1.5}]})", "expected a whole number"},
        {R"({"name": "a", "components": [{"type": "FixtureGun", "muzzle": "Nope"}]})", "no object at 'Nope'"},
        {R"({"name": "a", "components": [{"type": "FixtureGun", "buddy": "."}], "children": []})", ""},
        {R"({"name": "a", "colour": 1})", "field '.colour': unknown field"},
        {R"({"name": "a", "components": [{"type": "FixtureGun", "shots": [{"speed": "x"}]}]})", "shots[0].speed"},
        {R"({"name": "a", "template": "../../etc/passwd"})", "no template at"},
        {R"({"name": "a", "components": [{"type": "FixtureGun", "tint": [2, 0, 0]}]})", "outside 0..1"},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.data);
        // An empty expected text needs its own branch. Every string contains the empty string, so
        // the search below would accept whatever error came back.
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(error, "") << c.data;
            continue;
        }
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST_F(TemplateLoaderTest, MalformedTemplateFileIsLoggedAndYieldsNull)
{
    LogCapture log;
    // A file that is not there gives null without a log line, unlike one that is there but broken.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    std::filesystem::path bad = std::filesystem::temp_directory_path() / "tankraid-bad-template";
    std::filesystem::create_directories(bad / "Prefabs");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the load reads it.
    std::ofstream(bad / "Prefabs" / "Broken.json") << "{ not json";
    Resources::SetContentRoot(bad);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Broken"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Broken.json"), std::string::npos);
    std::filesystem::remove_all(bad);
}

// Templates written into a content folder of the test's own.
class TemplateChainTest : public TemplateLoaderTest {
protected:
    // Runs after the base constructor and so replaces the fixtures folder as the content root. The
    // base destructor restores the usual root for this class too.
    TemplateChainTest()
    {
        std::filesystem::create_directories(_folder.Path() / "T");
        Resources::SetContentRoot(_folder.Path());
    }
    void Write(const std::string& name, const std::string& text) { _folder.Write("T/" + name + ".json", text); }
    // Template `name` nests `levels` objects inside its root, the innermost from `inner`.
    void WriteNested(const std::string& name, int levels, const std::string& inner)
    {
        // Built from the inside out: the innermost object includes the next template, and each
        // pass of the loop wraps it in one more parent. With levels = 9 that makes ten objects,
        // one inside the other.
        std::string node = R"({"name": "n", "template": "T/)" + inner + R"("})";
        for (int i = 0; i < levels; ++i) node = R"({"name": "n", "children": [)" + node + "]}";
        Write(name, node);
    }
    TempFolder _folder;
    LogCapture log;
};

TEST_F(TemplateChainTest, NestingIsBoundedAcrossTheChainOfFiles)
{
    // Each file nests 10 deep and includes the next: 10 files stay within the bound,
    // 100 would blow the stack without one.
    for (const int files : {6, 100}) {
        // The prefix keeps the two rounds' files apart, such as "6-0" and "100-0", so the second
        // round cannot pick up a template from the first.
        const std::string prefix = std::to_string(files) + "-";
        // File i includes file i + 1, and the last one includes the leaf written below. The chain
        // therefore ends properly, and depth is the only thing that can fail: about 60 levels for
        // 6 files and 1000 for 100.
        for (int i = 0; i < files; ++i) WriteNested(prefix + std::to_string(i), 9, prefix + std::to_string(i + 1));
        Write(prefix + std::to_string(files), R"({"name": "leaf"})");
        log.Clear();
        const GameObject* top = Resources::LoadTemplate("T/" + prefix + "0");
        if (files == 6) {
            EXPECT_NE(top, nullptr);
            EXPECT_TRUE(log.Lines().empty());
            continue;
        }
        EXPECT_EQ(top, nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << "one report, from the template that was asked for";
        EXPECT_NE(log.Lines()[0].text.find("objects nested too deeply"), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(TemplateChainTest, ACycleOfTemplatesIsNamed)
{
    // The circle passes through both ways of including a template: A and C do it in a child, B in
    // its root object.
    Write("A", R"({"name": "a", "children": [{"template": "T/B"}]})");
    Write("B", R"({"name": "b", "template": "T/C"})");
    Write("C", R"({"name": "c", "children": [{"template": "T/A"}]})");
    // The shortest circle: a template that includes itself, reported with its name twice.
    Write("Self", R"({"name": "s", "template": "T/Self"})");
    EXPECT_EQ(Resources::LoadTemplate("T/A"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("T/Self"), nullptr);
    // One line for each load that was asked for, not one for each file in the circle.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("templates include each other: 'T/A' -> 'T/B' -> 'T/C' -> 'T/A'"),
        std::string::npos)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[1].text.find("templates include each other: 'T/Self' -> 'T/Self'"), std::string::npos)
        << log.Lines()[1].text;
}

TEST_F(TemplateLoaderTest, SceneLoadSeesAllObjectsInAwakeAndReplacesThePreviousScene)
{
    SceneManager& scenes = runtime->GetSystem<SceneManager>();
    ASSERT_TRUE(scenes.LoadSceneNow("one"));
    GameObject* manager = runtime->Find("Manager");
    ASSERT_NE(manager, nullptr);
    // Manager's Awake already found Player, so the scene's objects were all created before any was
    // woken.
    EXPECT_EQ(manager->GetComponent<FixtureGun>()->awakeSawOthers, 1);
    // In a scene, a reference may lead into another root's tree, not just into the object's own.
    EXPECT_EQ(manager->GetComponent<FixtureGun>()->self.Get(), runtime->Find("Player/Turret"));
    EXPECT_EQ(runtime->Find("Player")->GetTransform().GetPosition(), (Vector3{3, 4, 0}));

    GameObject* kept = runtime->CreateGameObject("Loader");
    // Marks the object to outlive the scene change. Manager, without the mark, goes with scene
    // "one".
    runtime->DontDestroyOnLoad(kept);
    auto op = scenes.LoadSceneAsync("two");
    Frames(1);
    EXPECT_FALSE(op->isDone);
    // The load is spread over frames: unfinished after the first, finished by the fourth.
    Frames(3);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(runtime->Find("Manager"), nullptr);
    EXPECT_NE(runtime->Find("Second"), nullptr);
    EXPECT_NE(runtime->Find("Loader"), nullptr);
    EXPECT_EQ(scenes.GetActiveSceneName(), "two");
}

} // namespace
