#include "engine/base/Preferences.h"

#include "engine/base/Files.h"
#include "engine/base/PlainJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {

namespace {

// Each key maps to a one-member object naming its kind: {"qorn_frame": {"int": 60}}. Non-finite
// floats, which JSON has no numbers for, are written as texts.
json FloatToJson(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

std::optional<float> FloatFromJson(const json& value) {
    if (value.is_number())
        return value.get<float>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN")
            return std::nanf("");
        if (text == "Infinity")
            return INFINITY;
        if (text == "-Infinity")
            return -INFINITY;
    }
    return std::nullopt;
}

} // namespace

Preferences::Preferences(fs::path file) {
    Open(std::move(file));
}

Preferences& Preferences::Main() {
    static Preferences main;
    return main;
}

void Preferences::Open(fs::path file) {
    file_ = std::move(file);
    values_.clear();
    setAside_.reset();
    droppedKeys_.clear();
    droppedKept_.reset();
    openProblem_.clear();
    blocked_ = false;
    lastError_.clear();
    Load();
}

void Preferences::Load() {
    // A file another writer replaces while an unreadable one is being set aside is read in its turn.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::error_code ec;
        if (file_.empty() || !fs::exists(fs::symlink_status(file_, ec)))
            return;
        FileIdentity identity;
        std::optional<std::string> text = ReadWholeFile(file_, &identity);
        std::string reason = "it cannot be read";
        if (text && Parse(*text, reason)) {
            KeepDroppedValues(*text);
            return;
        }
        values_.clear();
        droppedKeys_.clear();
        // Only the file that was read is set aside: a store another writer put there meanwhile stays.
        setAside_ = MoveAside(file_, "unreadable", identity);
        if (setAside_) {
            openProblem_ = "the settings file " + file_.string() + " cannot be read (" + reason +
                           "); it is kept as " + setAside_->string() + " and the settings start afresh";
            return;
        }
        FileIdentity now;
        if (!identity.Known() || !ReadWholeFile(file_, &now) || now == identity)
            break;
    }
    // Never write over a file we could not keep.
    blocked_ = true;
    lastError_ = "cannot move the unreadable store " + file_.string() + " aside";
    openProblem_ = "the settings file " + file_.string() +
                   " cannot be read and cannot be moved aside; "
                   "the settings start afresh and are not saved";
}

void Preferences::KeepDroppedValues(const std::string& text) {
    if (droppedKeys_.empty())
        return;
    std::string keys;
    for (const std::string& key : droppedKeys_)
        keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    const std::string what = droppedKeys_.size() == 1 ? "the value of " : "the values of ";
    droppedKept_ = KeepCopy(file_.parent_path(), file_.filename().string() + ".unreadable-values", text);
    if (!droppedKept_) {
        // The next save would drop them for good.
        blocked_ = true;
        lastError_ = "cannot keep a copy of " + file_.string() + " with its unreadable values";
        openProblem_ = "the settings file " + file_.string() + " holds values that cannot be read (" + keys +
                       ") and no copy of it can be kept; the settings are not saved";
        return;
    }
    openProblem_ = "the settings file " + file_.string() + " holds " + what + keys +
                   " that cannot be read; the file as it was is kept as " + droppedKept_->string() +
                   " and the other settings stay";
    // Written again without them at once, so the next start neither copies nor reports them again.
    Save();
}

bool Preferences::Parse(const std::string& text, std::string& reason) {
    if (text.empty()) {
        reason = "it is empty";
        return false;
    }
    // The store is written plain (its long texts are Base64): the quick reader takes it, the library's
    // parser anything else.
    std::optional<json> plain = ReadPlainJson<json>(text);
    json document = plain ? std::move(*plain) : json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        reason = "it is not JSON text";
        return false;
    }
    if (!document.is_object()) {
        reason = "it holds no object of settings";
        return false;
    }
    for (const auto& [key, entry] : document.items()) {
        if (!entry.is_object() || entry.size() != 1) {
            droppedKeys_.push_back(key);
            continue;
        }
        const std::string& kind = entry.begin().key();
        const json& value = entry.begin().value();
        if (kind == "int" && value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
            value.get<std::int64_t>() <= INT32_MAX) {
            values_[key] = value.get<std::int32_t>();
        } else if (kind == "float" && FloatFromJson(value)) {
            values_[key] = *FloatFromJson(value);
        } else if (kind == "string" && value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            droppedKeys_.push_back(key);
        }
    }
    return true;
}

Preferences::Kind Preferences::KindOf(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end())
        return Kind::Missing;
    return std::holds_alternative<std::int32_t>(found->second) ? Kind::Int
           : std::holds_alternative<float>(found->second)      ? Kind::Float
                                                               : Kind::String;
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    auto found = values_.find(key);
    if (found == values_.end())
        return fallback;
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto found = values_.find(key);
    if (found == values_.end())
        return fallback;
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    if (found == values_.end())
        return std::string(fallback);
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end())
        values_.erase(found);
}

void Preferences::DeleteAll() {
    values_.clear();
}

// The layout of the JSON library's dump with a tab an indent level (keys in order), written directly:
// the store is written on every save, and its long texts dominate.
std::string Preferences::Serialise() const {
    if (values_.empty())
        return "{}\n";
    std::size_t size = 4;
    for (const auto& [key, value] : values_) {
        const auto* text = std::get_if<std::string>(&value);
        size += key.size() + (text ? text->size() : 16) + 32;
    }
    std::string out;
    out.reserve(size);
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : values_) {
        if (!first)
            out += ",\n";
        first = false;
        out += '\t';
        AppendJsonText<json>(key, out);
        out += ": {\n\t\t";
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out += "\"int\": ";
            out += std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            out += "\"float\": ";
            out += FloatToJson(*f).dump();
        } else {
            out += "\"string\": ";
            AppendJsonText<json>(std::get<std::string>(value), out);
        }
        out += "\n\t}";
    }
    out += "\n}\n";
    return out;
}

bool Preferences::Save() {
    if (file_.empty())
        return true;
    if (blocked_)
        return false;
    std::string error;
    if (!WriteFileAtomically(file_, Serialise(), &error)) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    return true;
}

} // namespace engine
