/*
 * Turns C++ type information into the dotted names used for services, remembers which types were
 * registered as services, and stamps a service with its creation time. Names pass through
 * demangling, prefix removal and dotting in that order, and the short name is cut from the
 * finished full name.
 */
#include "foundation/MonoSingleton.h"

#include <chrono>
#include <cxxabi.h>
#include <memory>
#include <set>
#include <string_view>

namespace qorn::Util {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. On failure the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::set<std::type_index>& SingletonTypes() {
    // Built on first use, so a registration that runs during static initialisation still finds a
    // constructed set.
    static std::set<std::type_index> types;
    return types;
}

} // namespace

bool IsMonoSingletonType(std::type_index type) {
    return SingletonTypes().contains(type);
}

void MarkMonoSingletonType(std::type_index type) {
    SingletonTypes().insert(type);
}

std::string FullTypeName(const std::type_info& type) {
    std::string name = Demangled(type);
    // Only a leading prefix is cut; the same text further inside, as in a template argument,
    // stays.
    if (name.starts_with("qorn::")) {
        name.erase(0, 6);
    }
    // Types of a file's own (tests, tools) carry no namespace part for it.
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    for (std::size_t at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous)) {
        name.erase(at, kAnonymous.size());
    }
    std::string dotted;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            // Skips the second colon, so "Common::AccountData" becomes "Common.AccountData"; a
            // lone colon is copied as it is.
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

void MonoSingleton<void>::SetCreateTime() {
    // Ticks of 100 ns since 0001-01-01 UTC, the stamp the builder compares.
    constexpr int64_t kTicksToUnixEpoch = 621355968000000000;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 are ticks, so one second after the Unix epoch adds 10,000,000 to
    // the offset.
    create_time_ =
        kTicksToUnixEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

} // namespace qorn::Util
