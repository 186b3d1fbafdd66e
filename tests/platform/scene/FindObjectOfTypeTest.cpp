/*
 * Checks the runtime's search for components by type: a base type finds derived components,
 * inactive objects are left out unless asked for, and hierarchy order decides between several
 * matches. Objects are created, switched off and destroyed between searches, so an answer
 * remembered from an earlier search would show as a wrong result.
 */
#include <gtest/gtest.h>

#include "scene/RecordingComponent.h"
#include "SceneFixture.h"

using engine::GameObject;

namespace {

class Manager : public engine::Component {};
// Derived from Manager, so that a search for the base has to find it.
class SpecialManager : public Manager {};
class Other : public engine::Component {};

class FindObjectOfTypeTest : public SceneFixture {
protected:
    template <class T>
    T* Make(const char* name, engine::Transform* parent = nullptr)
    {
        return runtime->CreateGameObject(name, parent)->AddComponent<T>();
    }
};

TEST_F(FindObjectOfTypeTest, FindsTheOnlyOneAndHonoursActivity)
{
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(), nullptr);
    auto* other = Make<Other>("other");
    // Searched before a type that converts exists: the type is tested once it appears.
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(), nullptr);
    GameObject* parent = runtime->CreateGameObject("parent");
    auto* special = Make<SpecialManager>("special", &parent->GetTransform());
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(), special);
    EXPECT_EQ(runtime->FindObjectOfType<SpecialManager>(), special);
    EXPECT_EQ(runtime->FindObjectOfType<Other>(), other);

    // The component's own object stays active; switching off its parent is enough to hide it from
    // the plain search.
    parent->SetActive(false);
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(), nullptr);
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(true), special);
    parent->SetActive(true);

    runtime->Destroy(parent);
    // Lets the runtime finish the removal before the next search.
    Frames(1);
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(), nullptr);
    // A type whose members all went away is still known, and found again when one returns.
    auto* again = Make<SpecialManager>("again");
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(), again);
}

TEST_F(FindObjectOfTypeTest, SeveralCandidatesGiveTheFirstActiveInHierarchyOrder)
{
    GameObject* first = runtime->CreateGameObject("first");
    auto* late = Make<Manager>("late");
    // Created after late, but under first, which comes earlier in the hierarchy; the order of
    // creation would give the other one.
    auto* early = Make<SpecialManager>("early", &first->GetTransform());
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(), early);
    first->SetActive(false);
    EXPECT_EQ(runtime->FindObjectOfType<Manager>(), late);
    // With inactive ones included, early counts again although its parent is off.
    EXPECT_EQ(runtime->FindObjectsOfType<Manager>(true).size(), 2u);
}

} // namespace
