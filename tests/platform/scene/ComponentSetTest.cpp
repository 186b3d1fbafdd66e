#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/scene/ComponentSet.h"

namespace {

class ComponentSetTest : public SceneFixture {};

TEST_F(ComponentSetTest, RemovalFillsTheGapAndKeepsEveryOtherEntryFindable)
{
    std::vector<engine::Component*> parts;
    for (int i = 0; i < 4; ++i) parts.push_back(runtime->CreateGameObject()->AddComponent<engine::Component>());
    engine::ComponentSet<engine::Component> set;
    for (auto* p : parts) set.Add(*p);
    set.Add(*parts[0]); // twice is once
    ASSERT_EQ(set.Items().size(), 4u);

    set.Remove(*parts[1]); // the last entry moves into the gap
    set.Remove(*parts[3]); // and can still be removed from its new place
    set.Remove(*parts[3]); // removing again changes nothing
    std::vector<engine::Component*> left;
    for (auto& r : set.Items()) left.push_back(r.Get());
    EXPECT_EQ(left, (std::vector<engine::Component*>{parts[0], parts[2]}));
}

} // namespace
