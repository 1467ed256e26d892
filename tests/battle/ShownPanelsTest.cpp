// The battle's panel requests are kept for whoever looks, but only the latest: a long battle asks for
// the damage panel on every hit.
#include <gtest/gtest.h>

#include <string>

#include "ui/UISystem.h"

namespace qorn {
namespace {

TEST(ShownPanels, KeepsTheLatestRequestsWithoutGrowing) {
    UISystem::shownPanels.clear();
    for (int i = 0; i < 1000; ++i)
        UISystem::ShowPanel("Panel " + std::to_string(i), true);
    ASSERT_EQ(UISystem::shownPanels.size(), UISystem::kKept);
    EXPECT_EQ(UISystem::shownPanels.back(), "Panel 999");
    EXPECT_EQ(UISystem::shownPanels.front(), "Panel " + std::to_string(1000 - UISystem::kKept));
    UISystem::shownPanels.clear();
}

} // namespace
} // namespace qorn
