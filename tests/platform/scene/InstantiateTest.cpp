/*
 * Checks what a copy made by Runtime::Instantiate takes over from its source: field values,
 * children, active state and, above all, where its references lead. Turret is the component being
 * copied; it holds one reference to an object and one to a component, so both kinds are followed.
 * A reference to something inside the copied tree must lead to its counterpart in the copy, while
 * one that leads outside stays as it was. Sources are either free-standing templates, which never
 * wake, or objects living in the runtime.
 */
#include <gtest/gtest.h>

#include "platform/scene/ComponentRegistry.h"
#include "SceneFixture.h"

using namespace engine;

namespace {

class Turret : public Component {
public:
    float speed = 1.0f;
    Ref<GameObject> muzzle;
    Ref<Turret> buddy;
    std::vector<int> pattern;
    // Not listed in Reflect; it counts the Awake calls this one instance received, which tells a
    // sleeping template from a woken copy.
    int awakeCount = 0;
    void Reflect(FieldVisitor& v) override
    {
        v.Field("speed", speed);
        v.Field("muzzle", muzzle);
        v.Field("buddy", buddy);
        v.Field("pattern", pattern);
        // The operation captures this, so invoking it by name on a copy must double the copy's
        // speed and not the template's.
        v.Operation("Boost", [this] { speed *= 2.0f; });
    }
    void Awake() override { ++awakeCount; }
};
ENGINE_REGISTER_COMPONENT(Turret);

class InstantiateTest : public SceneFixture {};

TEST_F(InstantiateTest, DeepCopyWithCloneSuffixAndInternalReferences)
{
    // A template lives outside the world and gets no callbacks.
    auto templ = std::make_unique<GameObject>("Tank");
    auto muzzle = std::make_unique<GameObject>("Muzzle");
    GameObject* muzzleRaw = muzzle.get();
    auto* turret = templ->AddComponent<Turret>();
    turret->speed = 3.0f;
    // Set by raw pointer and never attached as a child, so for the copy this is an outside
    // reference; buddy, in the next line, is an inside one.
    turret->muzzle = muzzleRaw;
    turret->buddy = turret;
    turret->pattern = {1, 2, 3};
    muzzle->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    GameObject outside("Outside");
    muzzle->AddComponent<Turret>()->muzzle = &outside;
    templ->GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});
    // Build the template tree by hand.
    GameObject* parent = templ.get();
    // Moving the unique_ptr leaves the object where it is: muzzleRaw stays valid, and the object
    // lives until the test ends, past the comparison below.
    std::unique_ptr<GameObject> owned = std::move(muzzle);
    (void)parent;
    // Adopt through a runtime-less clone path: clone the child tree into place.
    auto tree = Runtime::CloneTree(*templ);
    // Neither adding the component to a template nor cloning the tree without a runtime may wake
    // the template's own turret.
    EXPECT_EQ(turret->awakeCount, 0);

    // The position given here replaces the template's (5, 5, 0).
    GameObject* copy = runtime->Instantiate(*templ, Vector3{1.0f, 2.0f, 0.0f}, 90.0f);
    EXPECT_EQ(copy->name, "Tank(Clone)");
    auto* copied = copy->GetComponent<Turret>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed, 3.0f);
    EXPECT_EQ(copied->pattern, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copied->buddy.Get(), copied);       // points into the copy
    EXPECT_EQ(copied->muzzle.Get(), muzzleRaw);   // muzzle was not part of the tree: unchanged
    EXPECT_EQ(copied->awakeCount, 1);
    EXPECT_EQ(copy->GetTransform().GetPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    // Speed goes from the copied 3 to 6; an unknown name is answered with false.
    EXPECT_TRUE(copied->InvokeOperation("Boost"));
    EXPECT_EQ(copied->speed, 6.0f);
    EXPECT_FALSE(copied->InvokeOperation("NoSuchOperation"));
    (void)owned;
    (void)tree;
}

TEST_F(InstantiateTest, ChildReferencesPointIntoTheCopy)
{
    GameObject* root = runtime->CreateGameObject("Root");
    GameObject* child = runtime->CreateGameObject("Child", &root->GetTransform());
    auto* t = root->AddComponent<Turret>();
    t->muzzle = child;
    auto* childTurret = child->AddComponent<Turret>();
    t->buddy = childTurret;

    GameObject* copy = runtime->Instantiate(*root);
    GameObject* copiedChild = &copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(copiedChild->name, "Child");
    EXPECT_EQ(copy->GetComponent<Turret>()->muzzle.Get(), copiedChild);
    EXPECT_EQ(copy->GetComponent<Turret>()->buddy.Get(), copiedChild->GetComponent<Turret>());
}

// Awake waits for the first activation: the copy's count goes from 0 to 1 on SetActive(true),
// while the source, still inactive, stays at 0.
TEST_F(InstantiateTest, InactiveTemplateCopiesStayInactiveAndSleep)
{
    GameObject* root = runtime->CreateGameObject("Pool");
    root->SetActive(false);
    auto* t = root->AddComponent<Turret>();
    GameObject* copy = runtime->Instantiate(*root);
    EXPECT_FALSE(copy->GetActiveInHierarchy());
    EXPECT_EQ(copy->GetComponent<Turret>()->awakeCount, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Turret>()->awakeCount, 1);
    EXPECT_EQ(t->awakeCount, 0);
}

} // namespace

TEST_F(InstantiateTest, EveryCopyOfATemplatePointsIntoItself)
{
    // Copies come by the thousand from one template; each one's references must lead into
    // that copy, never into an earlier one.
    auto templ = std::make_unique<GameObject>("Tank");
    auto* turret = templ->AddComponent<Turret>();
    auto muzzle = std::make_unique<GameObject>("Muzzle");
    turret->muzzle = muzzle.get();
    turret->buddy = muzzle->AddComponent<Turret>();
    // The child is handed over after the references were set; they still hold because only
    // ownership moves, and now they lead inside the tree.
    templ->AddDetachedChild(std::move(muzzle));

    // A single copy could not show a reference left over from an earlier one, so the same template
    // is copied three times.
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = runtime->Instantiate(*templ);
        GameObject* copiedMuzzle = &copy->GetTransform().GetChild(0)->GetGameObject();
        auto* copied = copy->GetComponent<Turret>();
        EXPECT_EQ(copied->muzzle.Get(), copiedMuzzle) << "copy " << i;
        EXPECT_EQ(copied->buddy.Get(), copiedMuzzle->GetComponent<Turret>()) << "copy " << i;
    }
}
