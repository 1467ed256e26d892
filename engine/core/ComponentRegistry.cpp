/*
 * Reads content into components: it holds the table of component types, the readers that turn JSON
 * values into fields, the ids and deferred steps of a file being built, and the reporting of
 * content problems. Types are filed by name and by C++ class, both leading to one shared entry. A
 * reader answers false when a value does not fit, and writes the field only on success. References
 * between objects wait as deferred steps, because the object named may not exist yet when the
 * field is read.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/base/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

namespace engine {

// ---- ContentLog ----

namespace {
Callback<const ContentIssue&>& Sink() {
    static Callback<const ContentIssue&> sink;
    return sink;
}
} // namespace

void ContentLog::Report(std::string_view file, std::string_view path, std::string_view message) {
    ContentIssue issue{std::string(file), std::string(path), std::string(message)};
    // Without a sink the issue goes to stderr, with an empty path shown as "/".
    if (Sink())
        Sink()(issue);
    else
        std::fprintf(stderr, "%s: %s: %s\n", issue.file.c_str(),
                     issue.path.empty() ? "/" : issue.path.c_str(), issue.message.c_str());
}

// Hands back the sink that was in place, so a caller can restore it afterwards.
Callback<const ContentIssue&> ContentLog::SetSink(Callback<const ContentIssue&> sink) {
    Callback<const ContentIssue&> previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

// ---- LoadContext ----

GameObject* LoadContext::Resolve(std::string_view id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.Get();
}

// A repeated id is reported at the current path and the earlier object keeps it, so references do
// not depend on later duplicates.
void LoadContext::AddId(std::string id, GameObject& object) {
    if (ids_.count(id))
        ContentLog::Report(file_, path_, "id '" + id + "' is used twice; the first one holds");
    else
        ids_.emplace(std::move(id), Handle<GameObject>(&object));
}

void LoadContext::RunDeferred() {
    // Index loop: a step may defer more.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call, because a step that defers another may make the vector
        // reallocate and destroy the function while it runs. Steps for handle fields hold
        // references to the field and to this context, so both must stay in place until they have
        // run.
        auto step = std::move(deferred_[i]);
        step();
    }
    deferred_.clear();
}

// ---- registry ----

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

// Finds or creates the entry for a name and ties it to the class. Entries are held by unique_ptr,
// so the pointers in byType_ and in the builders stay good as more types are added.
ComponentType& ComponentRegistry::Slot(const std::string& name, const std::type_info& cppType) {
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        it = byName_.emplace(name, std::move(type)).first;
    }
    ComponentType& type = *it->second;
    // A new entry still holds typeid(void), so it passes through here too and takes its class. The
    // old class link is erased only if it leads to this entry, since the class may be filed under
    // another name.
    if (type.cppType != std::type_index(cppType)) {
        // The name moves to another class: start it afresh.
        if (auto old = byType_.find(type.cppType); old != byType_.end() && old->second == &type)
            byType_.erase(old);
        type.fields.clear();
        type.messages.clear();
        type.cppType = cppType;
    }
    // A class registered under a second name keeps its existing link, so looking it up by class
    // still gives the entry it was linked to before.
    byType_.try_emplace(std::type_index(cppType), &type);
    return type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact class only: an unregistered class derived from a registered one is not found.
const ComponentType* ComponentRegistry::Find(const std::type_info& cppType) const {
    auto it = byType_.find(std::type_index(cppType));
    return it == byType_.end() ? nullptr : it->second;
}

// ---- field readers ----

bool ReadField(const Json& value, bool& out, LoadContext&) {
    if (!value.is_boolean())
        return false;
    out = value.get<bool>();
    return true;
}

namespace {

// An integer of the JSON value that fits T; nothing for one that does not.
template <class T>
std::optional<T> FittingInteger(const Json& value) {
    // Unsigned values are checked first, since one above the int64 range would not survive being
    // read as signed. For a 32-bit int, 3000000000 exceeds 2147483647 and gives nothing.
    if (value.is_number_unsigned()) {
        const auto read = value.get<std::uint64_t>();
        if (read > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(read);
    }
    // A number written with a fraction, even 2.0, is stored as floating point and is refused here.
    if (!value.is_number_integer())
        return std::nullopt;
    const auto read = value.get<std::int64_t>();
    if (read < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        read > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(read);
}

} // namespace

bool ReadField(const Json& value, int& out, LoadContext&) {
    const std::optional<int> read = FittingInteger<int>(value);
    if (read)
        out = *read;
    return read.has_value();
}

bool ReadField(const Json& value, long& out, LoadContext&) {
    const std::optional<long> read = FittingInteger<long>(value);
    if (read)
        out = *read;
    return read.has_value();
}

bool ReadField(const Json& value, float& out, LoadContext&) {
    // A number past the range of a float would turn into an infinity.
    if (!value.is_number())
        return false;
    const double read = value.get<double>();
    // Checked as a double before narrowing: 1e39 is refused, while 1e38 passes.
    if (!std::isfinite(read) || std::fabs(read) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(read);
    return true;
}

bool ReadField(const Json& value, double& out, LoadContext&) {
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        return false;
    out = value.get<double>();
    return true;
}

std::string DescribeOutOfRange(std::string_view field, std::string_view type, FieldRange range,
                               const Json& value) {
    return "'" + std::string(field) + "' of " + std::string(type) + " must lie from " +
           FormatDouble(range.least) + " to " + FormatDouble(range.most) + ", not " + value.dump();
}

bool ReadField(const Json& value, std::string& out, LoadContext&) {
    if (!value.is_string())
        return false;
    out = value.get<std::string>();
    return true;
}

namespace {
// The array must have exactly N numbers. A failure part way leaves earlier elements of `out`
// written, so callers read into a local array and copy it only on success.
template <int N>
bool ReadNumbers(const Json& value, float (&out)[N]) {
    if (!value.is_array() || value.size() != N)
        return false;
    for (int i = 0; i < N; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number())
            return false;
        out[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}
} // namespace

bool ReadField(const Json& value, glm::vec2& out, LoadContext&) {
    float v[2];
    if (!ReadNumbers(value, v))
        return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadField(const Json& value, glm::vec3& out, LoadContext&) {
    float v[3];
    if (!ReadNumbers(value, v))
        return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadField(const Json& value, glm::vec4& out, LoadContext&) {
    float v[4];
    if (!ReadNumbers(value, v))
        return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadField(const Json& value, glm::quat& out, LoadContext&) {
    float e[3];
    // The length tells the two forms apart: three numbers are Euler angles, and an array of four
    // fails here and is tried as components below.
    if (ReadNumbers(value, e)) {
        out = Euler(e[0], e[1], e[2]);
        return true;
    }
    float q[4];
    if (!ReadNumbers(value, q))
        return false;
    // The constructor takes w first, while content lists x, y, z, w.
    glm::quat read(q[3], q[0], q[1], q[2]);
    float length = glm::length(read);
    // A quaternion of almost no length has no direction to normalise, and dividing by it could
    // give values that are not finite. Others are scaled to unit length: [0, 0, 0, 2] becomes [0,
    // 0, 0, 1].
    if (length < 1e-6f)
        return false;
    out = read / length;
    return true;
}

} // namespace engine
