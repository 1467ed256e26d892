/*
 * Runs the entry popup sequence as a coroutine on a bare component and steps the engine by hand.
 * The state that would open each popup is laid out beforehand, and what is used up afterwards
 * shows which steps ran. A second run over the used-up state then has to leave the gold as it is.
 */
#include "MetaFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/ActionManager.h"
#include "meta/DailyRewardSystem.h"
#include "meta/GiftRewardData.h"
#include "meta/PushSystem.h"
#include "state/CreateSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace qorn {
namespace {

// Runs sequences handed to it.
class Runner : public engine::Component {};

class EntryPopupChainTest : public test::MetaTest {
protected:
    EntryPopupChainTest()
        : engine(std::string(QORN_TEST_DATA) + "/core") {}
    ~EntryPopupChainTest() override { engine.Shutdown(); }

    engine::Engine engine;
};

TEST_F(EntryPopupChainTest, StepsRunInOrderAndAPanelThatCannotShowIsSkipped) {
    auto gift = std::make_shared<GiftRewardData>();
    gift->rewardItemList = {std::make_shared<ItemData>(ItemType::Currency, kGoldItemId, 0, 40)};
    GameInfo::rewardItemList = {gift};
    // Starts as false, so the true found at the end has to come from the chain.
    GameInfo::showDailyRewardPopup = false;
    GameInfo::showCashPackage = true;
    GameInfo::showReview = true;
    DailyRewardSystem::Instance().ResetInfo(); // ready at once
    PushSystem::Instance().rewardList = {CreateSystem::CreateCurrency(kGoldItemId, 1)};

    // No panel can be shown here: every step must end on its own instead of waiting for a panel.
    engine::GameObject& object = engine::GameObject::Create("Runner");
    Runner& runner = object.AddComponent<Runner>();
    engine::SequenceHandle chain = runner.StartCoroutine(ActionManager::Instance().EntryPopupChain());
    // Ten frames of 0.1 seconds bound the wait: a step that hangs on a panel fails the check below
    // instead of blocking the test.
    for (int frame = 0; frame < 10 && chain.running(); ++frame) {
        engine.Step(0.1f);
    }
    EXPECT_FALSE(chain.running());
    EXPECT_TRUE(GameInfo::rewardItemList.empty());
    // The gift's 40 alone: the 1 gold of the push reward leaves its list without showing up in
    // this balance.
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 40);
    EXPECT_TRUE(GameInfo::showDailyRewardPopup);
    EXPECT_FALSE(GameInfo::showCashPackage);
    EXPECT_TRUE(PushSystem::Instance().rewardList.empty());
    EXPECT_FALSE(GameInfo::showReview);

    // Run again: the guards hold, nothing is granted twice.
    chain = runner.StartCoroutine(ActionManager::Instance().EntryPopupChain());
    engine.Step(0.1f);
    EXPECT_FALSE(chain.running());
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::Gold), 40);
}

} // namespace
} // namespace qorn
