/*
 * Exercises the event bus, which calls listeners by event name, and the callback types for holding
 * functions. The first listener or broadcast with a name ties it to its argument types, and later
 * uses must match. Much of the care goes into listeners that add or remove others while a
 * broadcast is running. The last test covers empty, copied and moved callbacks without a bus.
 */
#include "engine/base/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::EventBus;

TEST(BaseEventBus, CallsListenersInOrderWithTheirPayload) {
    EventBus bus;
    std::vector<std::string> heard;
    bus.AddListener<int, std::string>(
        "Pair", [&](int n, const std::string& s) { heard.push_back("a" + s + std::to_string(n)); });
    bus.AddListener<int, std::string>(
        "Pair", [&](int n, const std::string& s) { heard.push_back("b" + s + std::to_string(n)); });
    bus.Broadcast<int, std::string>("Pair", 7, "x");
    // A broadcast nobody listens to is no error.
    bus.Broadcast("Nobody listens");
    EXPECT_EQ(heard, (std::vector<std::string>{"ax7", "bx7"}));
}

TEST(BaseEventBus, OneSignaturePerName) {
    EventBus bus;
    bus.AddListener<int>("RequestReserveSkill", [](int) {});
    EXPECT_THROW(bus.AddListener<float>("RequestReserveSkill", [](float) {}), engine::EventSignatureError);
    // Leaving the argument out counts as a different signature, just as a float in place of the
    // int does.
    EXPECT_THROW(bus.Broadcast("RequestReserveSkill"), engine::EventSignatureError);
    EXPECT_NO_THROW(bus.Broadcast<int>("RequestReserveSkill", 1));
}

TEST(BaseEventBus, ListenersChangedDuringABroadcast) {
    EventBus bus;
    std::vector<std::string> heard;
    // Both ids are declared ahead of the listeners because the first one captures them by
    // reference; they are filled in before the broadcast reads them.
    EventBus::ListenerId second;
    EventBus::ListenerId self;
    // The first listener removes the second, adds a third and removes itself; then broadcasts again.
    bool nested = false;
    self = bus.AddListener("Tick", [&] {
        heard.push_back("first");
        bus.RemoveListener(second);
        bus.AddListener("Tick", [&] { heard.push_back("third"); });
        bus.RemoveListener(self);
        // Without this flag a listener that wrongly stayed active would broadcast from within
        // itself without end.
        if (!nested) {
            nested = true;
            bus.Broadcast("Tick");
        }
    });
    second = bus.AddListener("Tick", [&] { heard.push_back("second"); });
    bus.AddListener("Tick", [&] { heard.push_back("fourth"); });

    bus.Broadcast("Tick");
    // Nested broadcast: "first" is already removed; "fourth" and the "third" added by the outer run
    // are heard; the outer run then goes on with "fourth" and skips what it did not start with.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "fourth", "third", "fourth"}));
    heard.clear();
    bus.Broadcast("Tick");
    // The first listener ran once, so only one "third" was added, and it comes after "fourth",
    // which was there before it.
    EXPECT_EQ(heard, (std::vector<std::string>{"fourth", "third"}));
    EXPECT_EQ(bus.ListenerCount("Tick"), 2u);
}

TEST(BaseEventBus, ListenerRemovingItselfKeepsItsStateAliveUntilItReturns) {
    EventBus bus;
    auto owned = std::make_shared<int>(5);
    std::weak_ptr<int> watch = owned;
    int seen = 0;
    EventBus::ListenerId id;
    // Moving the pointer into the listener leaves the bus as the only owner, so the weak pointer
    // shows when the listener is really destroyed.
    id = bus.AddListener("Once", [&, owned = std::move(owned)] {
        bus.RemoveListener(id);
        seen = *owned; // still alive: removal waits for the broadcast to end
    });
    bus.Broadcast("Once");
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(watch.expired());
    bus.RemoveListener(id); // already gone: harmless
}

TEST(BaseEventBus, SubscriptionRemovesOnDestruction) {
    EventBus bus;
    int calls = 0;
    {
        // The subscription takes over the listener id and removes that listener at the closing
        // brace, so only the broadcast inside the block is counted.
        engine::EventSubscription subscription(
            bus, bus.AddListener<float>("UpdateBattleTime", [&](float) { ++calls; }));
        // The interned key stands for the same event as the name: a broadcast through it reaches
        // the listener added by name.
        auto key = bus.Intern<float>("UpdateBattleTime");
        bus.Broadcast<float>(key, 1.5f);
    }
    bus.Broadcast<float>("UpdateBattleTime", 2.0f);
    EXPECT_EQ(calls, 1);
}

TEST(BaseCallback, EmptyCallbacksAreSkipped) {
    engine::Callback<int, int, int, int, int, int, int, int, int> nine;
    nine(1, 2, 3, 4, 5, 6, 7, 8, 9); // empty: nothing happens
    engine::CallbackResult<int, int> twice = [](int x) {
        return 2 * x;
    };
    engine::CallbackResult<int, int> none;
    EXPECT_EQ(twice(4), 8);
    // With no function to call, the result is zero.
    EXPECT_EQ(none(4), 0);
    EXPECT_FALSE(static_cast<bool>(none));

    // Large captures go to the heap; copies stay independent.
    std::string big(100, 'x');
    int count = 0;
    // The captures hold 100 and 50 characters, so each call adds 150. Clearing a before calling b
    // shows that the copy has captures of its own.
    engine::Callback<> a = [big, &count, pad = std::string(50, 'y')] {
        count += static_cast<int>(big.size() + pad.size());
    };
    engine::Callback<> b = a;
    a = nullptr;
    b();
    EXPECT_EQ(count, 150);
    engine::Callback<> c = std::move(b);
    // Moving hands the function over and leaves the source empty, not merely unspecified.
    EXPECT_FALSE(static_cast<bool>(b));
    c();
    EXPECT_EQ(count, 300);
}
