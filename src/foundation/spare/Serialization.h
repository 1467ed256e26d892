#pragma once

#include "data/Json.h"
#include "data/OrderedMap.h"

#include <algorithm>
#include <vector>

namespace qorn {

template <typename... T>
class Serialization;

// Wraps a list so that a serialiser that handles only objects can write it: {"target": [...]}.
template <typename T>
class Serialization<T> {
public:
    std::vector<T> target;

    Serialization() = default;
    explicit Serialization(std::vector<T> list)
        : target(std::move(list)) {}

    std::vector<T> ToList() const { return target; }

    Json ToJson() const { return Json{{"target", target}}; }
    static Serialization FromJson(const Json& json) {
        Serialization made;
        if (json.is_object() && json.contains("target"))
            made.target = json.at("target").template get<std::vector<T>>();
        return made;
    }
};

// Wraps a map as two parallel lists, {"keys": [...], "values": [...]}, kept in the map's order.
template <typename TKey, typename TValue>
class Serialization<TKey, TValue> {
public:
    std::vector<TKey> keys;
    std::vector<TValue> values;
    OrderedMap<TKey, TValue> target;

    Serialization() = default;
    explicit Serialization(OrderedMap<TKey, TValue> map)
        : target(std::move(map)) {}

    OrderedMap<TKey, TValue> ToDictionary() const { return target; }

    // Just before writing: the lists become copies of the map's keys and values.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // Just after reading: a new map of the pairs (keys[i], values[i]) for i below the shorter list's
    // length; a repeated key keeps its first value.
    void OnAfterDeserialize() {
        target = OrderedMap<TKey, TValue>();
        const std::size_t count = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < count; ++i)
            target.TryAdd(keys[i], values[i]);
    }

    Json ToJson() {
        OnBeforeSerialize();
        return Json{{"keys", keys}, {"values", values}};
    }
    static Serialization FromJson(const Json& json) {
        Serialization made;
        if (json.is_object()) {
            if (json.contains("keys"))
                made.keys = json.at("keys").template get<std::vector<TKey>>();
            if (json.contains("values"))
                made.values = json.at("values").template get<std::vector<TValue>>();
        }
        made.OnAfterDeserialize();
        return made;
    }
};

} // namespace qorn
