#pragma once

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qorn {

// Plain objects that hear when a pool hands them out or takes them back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnPoolGet() = 0;
    virtual void OnPoolRelease() = 0;
};

// Values handed to a pooled object; no pooled type reads them.
struct ObjectParams {
    std::vector<std::any> values;
};

template <typename T = void>
class ObjectPool;

// Free plain objects by exact type, handed out last in, first out.
template <>
class ObjectPool<void> {
public:
    static constexpr std::size_t DEFAULT_ARRAY_SIZE = 8;
    static constexpr const char* NOT_IN_POOL = "Object being released not in pool!";

    ObjectPool() = delete;

    template <typename T>
    static std::shared_ptr<T> Get() {
        std::vector<std::shared_ptr<void>>& list = ListFor(typeid(T), DEFAULT_ARRAY_SIZE);
        std::shared_ptr<T> object;
        if (!list.empty()) {
            object = std::static_pointer_cast<T>(std::move(list.back()));
            list.pop_back();
        } else {
            object = std::make_shared<T>();
        }
        if constexpr (std::is_base_of_v<IPoolable, T>) {
            object->OnPoolGet();
        }
        return object;
    }

    // Throws std::invalid_argument when the object's exact type was never taken from or added to the pool.
    template <typename T>
    static void Release(std::shared_ptr<T> object) {
        if (!object) {
            return;
        }
        auto found = _inactiveObjects.find(ExactType(*object));
        if (found == _inactiveObjects.end()) {
            throw std::invalid_argument(NOT_IN_POOL);
        }
        if constexpr (std::is_base_of_v<IPoolable, T>) {
            object->OnPoolRelease();
        }
        found->second.push_back(std::move(object));
    }

    template <typename T>
    static void AddToPool(int count) {
        CreateObjsInPool<T>(count, 0);
    }

    // Tops the free list of T up to `count` objects.
    template <typename T>
    static void PopulatePool(int count) {
        auto found = _inactiveObjects.find(typeid(T));
        int free = found == _inactiveObjects.end() ? 0 : static_cast<int>(found->second.size());
        CreateObjsInPool<T>(count, free);
    }

    template <typename T>
    static void CreateObjsInPool(int count, int startingIndex) {
        std::vector<std::shared_ptr<void>>& list = ListFor(typeid(T), count > 0 ? count : 0);
        for (int i = startingIndex; i < count; ++i) {
            list.push_back(std::make_shared<T>());
        }
    }

    template <typename T>
    static std::size_t FreeCount() {
        auto found = _inactiveObjects.find(typeid(T));
        return found == _inactiveObjects.end() ? 0 : found->second.size();
    }

private:
    template <typename T>
    static std::type_index ExactType(const T& object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return typeid(object);
        } else {
            return typeid(T);
        }
    }

    static std::vector<std::shared_ptr<void>>& ListFor(std::type_index type, std::size_t capacity) {
        auto [it, made] = _inactiveObjects.try_emplace(type);
        if (made) {
            it->second.reserve(capacity);
        }
        return it->second;
    }

    static inline std::unordered_map<std::type_index, std::vector<std::shared_ptr<void>>> _inactiveObjects;
};

// Free objects of one type, handed out first in, first out, made by a generator when none is free.
template <typename T>
class ObjectPool {
public:
    explicit ObjectPool(std::function<std::shared_ptr<T>()> objectGenerator)
        : _objectGenerator(std::move(objectGenerator)) {
        if (!_objectGenerator) {
            throw std::invalid_argument("objectGenerator");
        }
    }

    std::shared_ptr<T> GetObject() {
        if (_objects.empty()) {
            return _objectGenerator();
        }
        std::shared_ptr<T> object = std::move(_objects.front());
        _objects.pop_front();
        return object;
    }

    void PutObject(std::shared_ptr<T> item) { _objects.push_back(std::move(item)); }

private:
    std::deque<std::shared_ptr<T>> _objects;
    std::function<std::shared_ptr<T>()> _objectGenerator;
};

} // namespace qorn
