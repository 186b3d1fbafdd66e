/*
 * Pins down the order in which the runtime calls component callbacks, and when creation,
 * activation, disabling and destruction take effect. Most tests build objects carrying a
 * RecordingComponent, advance whole frames and compare the shared journal with an exact list, so a
 * missing, extra or swapped callback fails them. Hooks run from inside Update let a test create,
 * destroy or fail in the middle of a frame. The runtime has to go before the journal, because
 * teardown still writes to it.
 */
#include <gtest/gtest.h>

#include "platform/app/Log.h"

#include "scene/RecordingComponent.h"
#include "SceneFixture.h"

using engine::GameObject;

namespace {

class LifecycleTest : public SceneFixture {
protected:
    // The journal must outlive the objects, which log their teardown.
    ~LifecycleTest() override { runtime.reset(); }
    // Expects the new object to be active in the hierarchy. Under an inactive parent Awake would
    // not have run yet, so the two entries written by hand would be false and would appear again
    // on activation.
    RecordingComponent* Make(const std::string& label, engine::Transform* parent = nullptr)
    {
        GameObject* o = runtime->CreateGameObject(label, parent);
        auto* c = o->AddComponent<RecordingComponent>();
        c->journal = &journal;
        c->label = label;
        // Awake already ran inside AddComponent, before the journal was set: record it.
        journal.push_back(label + ".Awake");
        journal.push_back(label + ".OnEnable");
        return c;
    }
    // Members of this class are destroyed before those of the base, which holds the runtime; the
    // destructor resets the runtime while this vector still exists.
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, OrderAcrossFramesWithObjectsCreatedDuringUpdate)
{
    RecordingComponent* a = Make("a");
    // The component notes its Update before it calls the hook, so a.Update comes ahead of b.Awake
    // in the journal. The frame check makes b appear once instead of in every frame.
    a->onUpdate = [&](RecordingComponent&) {
        if (engine::Time::FrameCount() == 1) Make("b");
    };
    Frames(3);
    std::vector<std::string> expected = {
        "a.Awake", "a.OnEnable",            // creation
        "a.Start", "a.Update",              // frame 1
        "b.Awake", "b.OnEnable",            // created during a's update
        "b.Start", "a.Update", "b.Update",  // frame 2: b starts before its first update
        "a.Update", "b.Update",             // frame 3
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, StartRunsOnceAfterAllAwakesOfTheSameFrame)
{
    GameObject* parent = runtime->CreateGameObject("parent");
    // With the parent inactive, AddComponent runs no callbacks, so the journal can be attached
    // first and the real Awake and OnEnable are recorded, not entries written by hand.
    parent->SetActive(false);
    std::vector<std::string>& order = journal;
    for (const char* label : {"x", "y"}) {
        GameObject* o = runtime->CreateGameObject(label, &parent->GetTransform());
        auto* c = o->AddComponent<RecordingComponent>();
        c->journal = &order;
        c->label = label;
    }
    parent->SetActive(true);
    Frames(2);
    // Activation finishes x before it turns to y, but in the frame both Starts come before the
    // first Update.
    std::vector<std::string> expected = {"x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable",
                                         "x.Start", "y.Start",    "x.Update", "y.Update",
                                         "x.Update", "y.Update"};
    EXPECT_EQ(order, expected);
}

TEST_F(LifecycleTest, InactiveSubtreeIsSkippedAndResumes)
{
    RecordingComponent* root = Make("root");
    RecordingComponent* child = Make("child", &root->GetTransform());
    Frames(1);
    // Creation and Start entries are dropped here. Start already ran in this first frame, so its
    // absence after reactivation shows that it does not run twice.
    journal.clear();
    root->GetGameObject().SetActive(false);
    EXPECT_FALSE(child->GetGameObject().GetActiveInHierarchy());
    EXPECT_TRUE(child->GetGameObject().GetActiveSelf());
    Frames(2);
    root->GetGameObject().SetActive(true);
    Frames(1);
    std::vector<std::string> expected = {"root.OnDisable", "child.OnDisable", "root.OnEnable",
                                         "child.OnEnable", "root.Update",     "child.Update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakesOnFirstActivation)
{
    GameObject* o = runtime->CreateGameObject("late");
    o->SetActive(false);
    auto* c = o->AddComponent<RecordingComponent>();
    c->journal = &journal;
    c->label = "late";
    Frames(1);
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    Frames(1);
    std::vector<std::string> expected = {"late.Awake", "late.OnEnable", "late.Start", "late.Update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame)
{
    RecordingComponent* a = Make("a");
    RecordingComponent* b = Make("b");
    engine::Ref<RecordingComponent> bRef(b);
    a->onUpdate = [&](RecordingComponent&) {
        if (engine::Time::FrameCount() == 1) runtime->Destroy(&b->GetGameObject());
    };
    // b is marked for destruction during a's update, yet it still gets its own Update in that
    // frame; OnDisable and OnDestroy follow afterwards. Once the frame is over the reference tests
    // false and using it throws.
    Frames(1);
    EXPECT_FALSE(bRef);
    std::vector<std::string> expected = {"a.Awake",  "a.OnEnable", "b.Awake",     "b.OnEnable", "a.Start",
                                         "b.Start",  "a.Update",   "b.Update",    "b.OnDisable",
                                         "b.OnDestroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(runtime->Find("b"), nullptr);
    EXPECT_THROW(bRef->GetEnabled(), engine::NullReferenceError);
}

// The list of components to update is compacted after destruction; later destructions must
// still take their entries out.
TEST_F(LifecycleTest, UpdatesFollowDestructionsOverSeveralFrames)
{
    RecordingComponent* a = Make("a");
    Make("b");
    RecordingComponent* c = Make("c");
    Frames(1);
    runtime->Destroy(&a->GetGameObject());
    Frames(1);
    runtime->Destroy(&c->GetGameObject());
    Frames(1);
    Make("d");
    // Cleared after Make, so the creation entries of d do not count. With a and c gone, b and d
    // are the components left to update, in creation order.
    journal.clear();
    Frames(1);
    std::vector<std::string> expected = {"d.Start", "b.Update", "d.Update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsInScaledTime)
{
    RecordingComponent* a = Make("a");
    engine::Ref<GameObject> ref(&a->GetGameObject());
    runtime->Destroy(ref.Get(), 0.5f);
    // The frame step must be short enough that 20 frames stay under 0.5 seconds and long enough
    // that 35 reach it. The 60 frames at scale 0 add nothing to the delay.
    Frames(20);
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_TRUE(ref);
    engine::Time::SetTimeScale(1.0f);
    Frames(15);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FailingCallbackIsLoggedAndTheFrameGoesOn)
{
    engine::LogCapture log;
    RecordingComponent* bad = Make("bad");
    RecordingComponent* good = Make("good");
    engine::Ref<GameObject> gone;
    // The reference was never assigned, so going through it throws inside Update. bad was created
    // first and updates first, so good.Update as the last entry proves that the loop went on.
    bad->onUpdate = [&](RecordingComponent&) { gone->SetActive(false); };
    Frames(1);
    EXPECT_EQ(journal.back(), "good.Update");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    (void)good;
}

TEST_F(LifecycleTest, FindByNameTagAndType)
{
    RecordingComponent* a = Make("Player Body");
    a->GetGameObject().tag = "Player";
    RecordingComponent* hidden = Make("Hidden", &a->GetTransform());
    hidden->GetGameObject().SetActive(false);

    EXPECT_EQ(runtime->Find("Player Body"), &a->GetGameObject());
    EXPECT_EQ(runtime->Find("Hidden"), nullptr);
    EXPECT_EQ(runtime->Find("Hidden", true), &hidden->GetGameObject());
    EXPECT_EQ(runtime->Find("Player Body/Hidden", true), &hidden->GetGameObject());
    EXPECT_EQ(runtime->FindWithTag("Player"), &a->GetGameObject());
    EXPECT_EQ(runtime->FindObjectsOfType<RecordingComponent>().size(), 1u);
    EXPECT_EQ(runtime->FindObjectsOfType<RecordingComponent>(true).size(), 2u);
    // Both searches begin at the object itself, so each returns the component on its own object
    // before looking further; the parent search finds hidden although its object is inactive.
    EXPECT_EQ(a->GetGameObject().GetComponentInChildren<RecordingComponent>(true), a);
    EXPECT_EQ(hidden->GetGameObject().GetComponentInParent<RecordingComponent>(), hidden);
    EXPECT_EQ(runtime->CreateGameObject()->name, "New Game Object");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsObjectActive)
{
    RecordingComponent* a = Make("a");
    // Disabled before the first frame, so Start is still owed: it runs after the component is
    // enabled again, between the second OnEnable and the first Update.
    a->SetEnabled(false);
    Frames(2);
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "a.OnDisable"};
    EXPECT_EQ(journal, expected);
    a->SetEnabled(true);
    Frames(1);
    expected.insert(expected.end(), {"a.OnEnable", "a.Start", "a.Update"});
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DestroySceneObjectsKeepsPersistentRoots)
{
    RecordingComponent* kept = Make("kept");
    Make("dropped");
    runtime->DontDestroyOnLoad(&kept->GetGameObject());
    bool ran = false;
    runtime->DestroySceneObjects();
    // The result is taken inside the end-of-frame action, which shows that the dropped object can
    // no longer be found by the time such actions run.
    runtime->RunAtEndOfFrame([&] { ran = runtime->Find("dropped") == nullptr; });
    Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_NE(runtime->Find("kept"), nullptr);
}

} // namespace
