/*
 * Checks a shared stack of keyed callbacks that gives up its newest entry first, where a boolean
 * argument decides whether a removed callback also runs. The tests all work on the same instance,
 * so the fixture empties it without running anything before and after each one. Callbacks built by
 * the fixture append their name to a list, from which a test reads what ran and in which order.
 */
#include "foundation/CommandStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorn {
namespace {

class CommandStackTest : public ::testing::Test {
protected:
    void SetUp() override { stack.Clear(false); }
    // Recorded callbacks hold a pointer to this fixture, so none may stay in the shared stack
    // after the test ends.
    void TearDown() override { stack.Clear(false); }

    CommandStack::Callback Record(std::string name) {
        return [this, name] {
            calls.push_back(name);
        };
    }

    CommandStack& stack = CommandStack::Instance();
    std::vector<std::string> calls;
};

TEST_F(CommandStackTest, InstanceIsOneObject) {
    EXPECT_EQ(&CommandStack::Instance(), &CommandStack::Instance());
}

TEST_F(CommandStackTest, NullCallbackIsIgnored) {
    stack.Add("A", nullptr);
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_FALSE(stack.Remove(true));
}

TEST_F(CommandStackTest, RemoveByKeyOnlyMatchesTheNewestEntry) {
    stack.Add("A", Record("A"));
    stack.Add("B", Record("B"));
    EXPECT_FALSE(stack.Remove("A", true));
    EXPECT_FALSE(stack.Remove("b", true)); // case counts
    EXPECT_EQ(stack.Count(), 2u);
    EXPECT_TRUE(calls.empty());

    EXPECT_TRUE(stack.Remove("B", false)); // a mode closed by its own button: not run
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(stack.Remove(true)); // the back key
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(stack.Remove(true));
}

TEST_F(CommandStackTest, ClearRunsNewestFirstOrNothing) {
    for (const char* key : {"A", "B", "C"}) {
        stack.Add(key, Record(key));
    }
    stack.Clear(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(stack.Count(), 0u);

    calls.clear();
    stack.Add("A", Record("A"));
    stack.Clear(false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(stack.Count(), 0u);
}

// Clear has to go on until the stack is empty: "inner" does not exist when Clear starts, yet it
// runs within the same call.
TEST_F(CommandStackTest, CallbackMayPushWhileClearing) {
    stack.Add("outer", [this] {
        calls.push_back("outer");
        stack.Add("inner", Record("inner"));
    });
    stack.Clear(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(CommandStackTest, CallbackMayRemoveTheNextEntry) {
    stack.Add("A", Record("A"));
    // B must be off the stack before its callback runs, because removal by key matches the newest
    // entry only and would otherwise refuse "A".
    stack.Add("B", [this] {
        calls.push_back("B");
        EXPECT_TRUE(stack.Remove("A", false));
    });
    EXPECT_TRUE(stack.Remove(true));
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    EXPECT_EQ(stack.Count(), 0u);
}

} // namespace
} // namespace qorn
