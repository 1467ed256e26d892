#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorn {

// Key hashes before the map's own mixing (Fibonacci hashing in OrderedMap), so integers go in as they are.
struct OrderedMapHash {
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T> std::size_t operator()(T value) const {
        return static_cast<std::size_t>(static_cast<long long>(value));
    }

    template <typename A, typename B>
    std::size_t operator()(const std::pair<A, B>& pair) const {
        return (*this)(pair.first) * 0x100000001b3ULL ^ (*this)(pair.second);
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
        Reserve(entries_.size() + 1);
        uint32_t hash = Hash(key);
        std::size_t slot = Probe(key, hash);
        if (slots_[slot] != 0) {
            return false;
        }
        Insert(slot, key, std::move(value), hash);
        return true;
    }

    // The value under the key, made with its default when the key is new.
    V& GetOrAdd(const K& key) {
        Reserve(entries_.size() + 1);
        uint32_t hash = Hash(key);
        std::size_t slot = Probe(key, hash);
        if (slots_[slot] == 0) {
            Insert(slot, key, V{}, hash);
        }
        return entries_[Index(slots_[slot])].second;
    }

    template <typename Q>
    const V* Find(const Q& key) const {
        if (slots_.empty()) {
            return nullptr;
        }
        uint32_t slot = slots_[Probe(key, Hash(key))];
        return slot == 0 ? nullptr : &entries_[Index(slot)].second;
    }

    template <typename Q>
    V* Find(const Q& key) {
        return const_cast<V*>(static_cast<const OrderedMap&>(*this).Find(key));
    }

    template <typename Q>
    bool Contains(const Q& key) const {
        return Find(key) != nullptr;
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
        slots_.clear();
    }

private:
    // A slot holds the entry's position + 1 in its low 24 bits (0: free) and 8 bits of the key's hash
    // above them, so most probes settle without touching the entries. Four bytes a slot keep the index
    // small enough to stay in cache while a large table loads.
    static constexpr uint32_t kIndexBits = 24;
    static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

    static std::size_t Index(uint32_t slot) { return static_cast<std::size_t>(slot & kIndexMask) - 1; }
    static uint32_t Tag(uint32_t hash) { return hash >> kIndexBits; }

    template <typename Q>
    static uint32_t Hash(const Q& key) {
        // Fibonacci hashing: the high bits of the product are well mixed, even for dense or strided ids.
        uint64_t h = static_cast<uint64_t>(OrderedMapHash{}(key)) * 0x9e3779b97f4a7c15ULL;
        return static_cast<uint32_t>(h >> 32);
    }

    // The slot that holds the key, or the free slot where it would go.
    template <typename Q>
    std::size_t Probe(const Q& key, uint32_t hash) const {
        std::size_t mask = slots_.size() - 1;
        uint32_t tag = Tag(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            uint32_t slot = slots_[i];
            if (slot == 0 || ((slot >> kIndexBits) == tag && entries_[Index(slot)].first == key)) {
                return i;
            }
        }
    }

    void Insert(std::size_t slot, const K& key, V value, uint32_t hash) {
        entries_.emplace_back(key, std::move(value));
        slots_[slot] = (Tag(hash) << kIndexBits) | static_cast<uint32_t>(entries_.size());
    }

    // Kept at most half full, so a probe ends soon. Growing walks the entries in order.
    void Reserve(std::size_t count) {
        if (count * 2 <= slots_.size()) {
            return;
        }
        if (count > kIndexMask) {
            throw std::length_error("OrderedMap holds at most 16777215 entries");
        }
        std::size_t capacity = slots_.empty() ? 8 : slots_.size();
        while (count * 2 > capacity) {
            capacity *= 2;
        }
        slots_.assign(capacity, 0);
        std::size_t mask = capacity - 1;
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            uint32_t hash = Hash(entries_[index].first);
            std::size_t i = hash & mask;
            while (slots_[i] != 0) {
                i = (i + 1) & mask;
            }
            slots_[i] = (Tag(hash) << kIndexBits) | static_cast<uint32_t>(index + 1);
        }
    }

    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;
};

} // namespace qorn
