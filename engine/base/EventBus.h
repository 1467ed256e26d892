#pragma once

#include "engine/base/Callback.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

// An event used with payload types other than the ones it was first used with.
class EventSignatureError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Synchronous named events. Each name carries one payload signature, none to three values, fixed by
// its first use; using it with other types throws EventSignatureError. A broadcast calls the listeners
// at once, in the order they were added, and may have none.
//
// Listeners may add and remove listeners (and broadcast) while a broadcast runs: a listener added
// during a broadcast first hears the next one, and a listener removed during a broadcast is not called
// by it any more. A broadcast allocates nothing.
//
//     auto id = bus.AddListener<int>("RequestReserveSkill", [this](int slot) { Reserve(slot); });
//     bus.Broadcast<int>("RequestReserveSkill", 3);
//     bus.RemoveListener(id);
class EventBus {
    struct Channel;

public:
    // Names one listener for removal. Stays harmless after the listener is gone.
    class ListenerId {
    public:
        ListenerId() = default;
        explicit operator bool() const { return channel_ != nullptr; }
        friend bool operator==(const ListenerId&, const ListenerId&) = default;

    private:
        friend class EventBus;
        ListenerId(Channel* channel, std::uint64_t serial)
            : channel_(channel)
            , serial_(serial) {}
        Channel* channel_ = nullptr;
        std::uint64_t serial_ = 0;
    };

    // An event name looked up once, for events broadcast every frame.
    class Key {
    public:
        Key() = default;
        explicit operator bool() const { return channel_ != nullptr; }

    private:
        friend class EventBus;
        explicit Key(Channel* channel)
            : channel_(channel) {}
        Channel* channel_ = nullptr;
    };

    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;
    ~EventBus();

    // The bus the game's systems share.
    static EventBus& Global();

    template <class... Args>
    Key Intern(std::string_view name) {
        static_assert(sizeof...(Args) <= 3, "an event carries at most three values");
        Channel& channel = ChannelFor(name);
        Check(channel, typeid(Signature<Args...>));
        return Key(&channel);
    }

    template <class... Args>
    ListenerId AddListener(std::string_view name, std::type_identity_t<Callback<const Args&...>> listener) {
        return AddListener<Args...>(Intern<Args...>(name), std::move(listener));
    }

    template <class... Args>
    ListenerId AddListener(Key key, std::type_identity_t<Callback<const Args&...>> listener) {
        Channel& channel = *key.channel_;
        Check(channel, typeid(Signature<Args...>));
        std::uint64_t serial = ++lastSerial_;
        channel.entries.push_back({serial, std::make_unique<Listener<Args...>>(std::move(listener))});
        return ListenerId(&channel, serial);
    }

    void RemoveListener(ListenerId id);

    // Payload types are named, never deduced, so a broadcast cannot slip to another signature.
    template <class... Args>
    void Broadcast(std::string_view name, const std::type_identity_t<Args>&... args) {
        auto found = channels_.find(name);
        if (found == channels_.end())
            return;
        Broadcast<Args...>(Key(found->second.get()), args...);
    }

    template <class... Args>
    void Broadcast(Key key, const std::type_identity_t<Args>&... args) {
        Channel& channel = *key.channel_;
        Check(channel, typeid(Signature<Args...>));
        // Listeners added from here on wait for the next broadcast; the entries below `count` keep
        // their places until the outermost broadcast of this event ends.
        const std::size_t count = channel.entries.size();
        Depth depth(*this, channel);
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = channel.entries[i];
            if (entry.serial == 0)
                continue;
            auto* listener = static_cast<Listener<Args...>*>(entry.listener.get());
            listener->callback(args...);
        }
    }

    // How many listeners an event has now.
    std::size_t ListenerCount(std::string_view name) const;

    // Removes every listener of every event; names keep their signatures.
    void Clear();

private:
    template <class... Args>
    struct Signature {};

    struct ListenerBase {
        virtual ~ListenerBase() = default;
    };

    template <class... Args>
    struct Listener final : ListenerBase {
        explicit Listener(Callback<const Args&...> cb)
            : callback(std::move(cb)) {}
        Callback<const Args&...> callback;
    };

    struct Entry {
        std::uint64_t serial; // 0 once removed during a broadcast
        std::unique_ptr<ListenerBase> listener;
    };

    struct Channel {
        std::string name;
        const std::type_info* signature = nullptr;
        std::vector<Entry> entries;
        int broadcasting = 0;
        bool hasRemoved = false;
    };

    struct Depth {
        Depth(EventBus& bus, Channel& channel)
            : bus_(bus)
            , channel_(channel) {
            ++channel_.broadcasting;
        }
        ~Depth() {
            if (--channel_.broadcasting == 0 && channel_.hasRemoved)
                bus_.Compact(channel_);
        }
        EventBus& bus_;
        Channel& channel_;
    };

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    Channel& ChannelFor(std::string_view name);
    static void Check(Channel& channel, const std::type_info& signature);
    void Compact(Channel& channel);

    // Channels are never freed before the bus, so keys and listener ids stay safe to use.
    std::unordered_map<std::string, std::unique_ptr<Channel>, NameHash, std::equal_to<>> channels_;
    std::uint64_t lastSerial_ = 0;
};

// Removes its listener when it goes away: hold one in a component between enable and disable.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(EventBus& bus, EventBus::ListenerId id)
        : bus_(&bus)
        , id_(id) {}
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& other) noexcept
        : bus_(std::exchange(other.bus_, nullptr))
        , id_(std::exchange(other.id_, {})) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            bus_ = std::exchange(other.bus_, nullptr);
            id_ = std::exchange(other.id_, {});
        }
        return *this;
    }
    ~EventSubscription() { Reset(); }

    void Reset() {
        if (bus_)
            bus_->RemoveListener(id_);
        bus_ = nullptr;
        id_ = {};
    }

private:
    EventBus* bus_ = nullptr;
    EventBus::ListenerId id_;
};

} // namespace engine
