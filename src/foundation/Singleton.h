#pragma once

#include <memory>

namespace qorn {

// A plain process-wide service made on first use and never replaced.
template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!_instance) {
            _instance = std::make_unique<T>();
        }
        return *_instance;
    }

    virtual void Init() = 0;
    virtual void UnInit() = 0;

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

} // namespace qorn
