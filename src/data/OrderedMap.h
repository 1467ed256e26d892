#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorn {

struct OrderedMapHash {
    static std::size_t Mix(uint64_t value) {
        // A 64-bit finaliser: ids are small and dense, the index needs their low bits spread.
        value ^= value >> 33;
        value *= 0xff51afd7ed558ccdULL;
        value ^= value >> 33;
        value *= 0xc4ceb9fe1a85ec53ULL;
        value ^= value >> 33;
        return static_cast<std::size_t>(value);
    }

    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T> std::size_t operator()(T value) const {
        return Mix(static_cast<uint64_t>(static_cast<long long>(value)));
    }

    template <typename A, typename B>
    std::size_t operator()(const std::pair<A, B>& pair) const {
        return Mix((*this)(pair.first) * 31 + (*this)(pair.second));
    }
};

// A keyed collection that walks its entries in the order they were added. Entries are never removed:
// the design store only ever appends. The entries sit in one vector in order; an open-addressing index
// of their positions finds them by key.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    OrderedMap() = default;

    // Adds the entry unless the key is already held; answers whether it was added.
    bool TryAdd(const K& key, V value) {
        std::size_t hash = OrderedMapHash{}(key);
        if (Locate(key, hash) != kNone) {
            return false;
        }
        Append(key, std::move(value), hash);
        return true;
    }

    // The value under the key, made with its default when the key is new.
    V& GetOrAdd(const K& key) {
        std::size_t hash = OrderedMapHash{}(key);
        std::size_t at = Locate(key, hash);
        if (at == kNone) {
            at = entries_.size();
            Append(key, V{}, hash);
        }
        return entries_[at].second;
    }

    template <typename Q>
    const V* Find(const Q& key) const {
        std::size_t at = Locate(key, OrderedMapHash{}(key));
        return at == kNone ? nullptr : &entries_[at].second;
    }

    template <typename Q>
    V* Find(const Q& key) {
        std::size_t at = Locate(key, OrderedMapHash{}(key));
        return at == kNone ? nullptr : &entries_[at].second;
    }

    template <typename Q>
    bool Contains(const Q& key) const {
        return Locate(key, OrderedMapHash{}(key)) != kNone;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& front() const { return entries_.front(); }
    const Entry& back() const { return entries_.back(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // Values may change in place; keys must not.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

    void clear() {
        entries_.clear();
        hashes_.clear();
        slots_.clear();
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    template <typename Q>
    std::size_t Locate(const Q& key, std::size_t hash) const {
        if (slots_.empty()) {
            return kNone;
        }
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            uint32_t slot = slots_[i];
            if (slot == 0) {
                return kNone;
            }
            if (hashes_[slot - 1] == hash && entries_[slot - 1].first == key) {
                return slot - 1;
            }
        }
    }

    void Append(const K& key, V value, std::size_t hash) {
        // Kept at most half full, so a probe ends soon.
        if ((entries_.size() + 1) * 2 > slots_.size()) {
            Grow();
        }
        entries_.emplace_back(key, std::move(value));
        hashes_.push_back(hash);
        Place(entries_.size() - 1);
    }

    void Place(std::size_t index) {
        std::size_t mask = slots_.size() - 1;
        std::size_t i = hashes_[index] & mask;
        while (slots_[i] != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = static_cast<uint32_t>(index + 1);
    }

    void Grow() {
        std::size_t capacity = slots_.empty() ? 8 : slots_.size() * 2;
        slots_.assign(capacity, 0);
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            Place(index);
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::size_t> hashes_;
    std::vector<uint32_t> slots_; // position + 1 in entries_, 0 for a free slot
};

} // namespace qorn
