/*
 * Keeps listeners in named channels and lets them be removed even while their channel is
 * broadcasting. Removal then only sets an entry's serial to 0, and Compact erases such entries
 * later.
 */
#include "engine/base/EventBus.h"

#include <algorithm>

namespace engine {

EventBus::~EventBus() = default;

EventBus& EventBus::Global() {
    static EventBus bus;
    return bus;
}

// Creates the channel on first use. Each one is held by pointer, so its address, which a
// ListenerId stores, stays the same as the map grows.
EventBus::Channel& EventBus::ChannelFor(std::string_view name) {
    auto found = channels_.find(name);
    if (found != channels_.end())
        return *found->second;
    auto channel = std::make_unique<Channel>();
    channel->name = std::string(name);
    Channel& result = *channel;
    channels_.emplace(channel->name, std::move(channel));
    return result;
}

// The first use of a channel fixes its payload types; a later use with others throws.
void EventBus::Check(Channel& channel, const std::type_info& signature) {
    if (!channel.signature)
        channel.signature = &signature;
    else if (*channel.signature != signature)
        throw EventSignatureError("event \"" + channel.name + "\" is used with other payload types");
}

// An id without a channel, or one whose listener is already gone, is ignored.
void EventBus::RemoveListener(ListenerId id) {
    Channel* channel = id.channel_;
    if (!channel)
        return;
    auto entry = std::find_if(channel->entries.begin(), channel->entries.end(),
                              [&](const Entry& e) { return e.serial == id.serial_; });
    if (entry == channel->entries.end())
        return;
    if (channel->broadcasting > 0) {
        // Keep the entry (and the callable that may be running) until the broadcast ends.
        entry->serial = 0;
        channel->hasRemoved = true;
    } else {
        channel->entries.erase(entry);
    }
}

// Must not run while the channel is broadcasting, as it destroys the callables RemoveListener
// kept.
void EventBus::Compact(Channel& channel) {
    std::erase_if(channel.entries, [](const Entry& e) { return e.serial == 0; });
    channel.hasRemoved = false;
}

std::size_t EventBus::ListenerCount(std::string_view name) const {
    auto found = channels_.find(name);
    if (found == channels_.end())
        return 0;
    return static_cast<std::size_t>(std::count_if(found->second->entries.begin(),
                                                  found->second->entries.end(),
                                                  [](const Entry& e) { return e.serial != 0; }));
}

// The channels themselves stay, with their signatures, so ids held elsewhere still point to a live
// channel.
void EventBus::Clear() {
    for (auto& [name, channel] : channels_) {
        if (channel->broadcasting > 0) {
            for (Entry& entry : channel->entries)
                entry.serial = 0;
            channel->hasRemoved = true;
        } else {
            channel->entries.clear();
        }
    }
}

} // namespace engine
