#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qorn {

struct OrderedMapHash {
    using is_transparent = void;

    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    std::size_t operator()(const std::string& text) const { return std::hash<std::string_view>{}(text); }

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T> std::size_t operator()(T value) const {
        return std::hash<long long>{}(static_cast<long long>(value));
    }

    template <typename A, typename B>
    std::size_t operator()(const std::pair<A, B>& pair) const {
        std::size_t seed = (*this)(pair.first);
        return seed ^ ((*this)(pair.second) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }
};

// A keyed collection that walks its entries in the order they were added. Entries are never removed:
// the design store only ever appends.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    // Adds the entry unless the key is already held; answers whether it was added.
    bool TryAdd(const K& key, V value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (!added) {
            return false;
        }
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    // The value under the key, made with its default when the key is new.
    V& GetOrAdd(const K& key) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) {
            entries_.emplace_back(key, V{});
        }
        return entries_[it->second].second;
    }

    template <typename Q>
    const V* Find(const Q& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    template <typename Q>
    V* Find(const Q& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    template <typename Q>
    bool Contains(const Q& key) const {
        return index_.find(key) != index_.end();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& front() const { return entries_.front(); }
    const Entry& back() const { return entries_.back(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

    void clear() {
        entries_.clear();
        index_.clear();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, OrderedMapHash, std::equal_to<>> index_;
};

} // namespace qorn
