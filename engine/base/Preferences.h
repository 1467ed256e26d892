#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The key-value preference store: integers, floats and texts under text keys. A key holds one kind of
// value at a time; reading it as another kind answers the default.
//
// A file-backed store reads its JSON file once when opened and writes it only on Save, whole and
// atomically (see WriteFileAtomically). A store file that cannot be read is moved aside, never deleted,
// and the store starts empty. A file that reads but holds values that do not (a value of no kind, or
// not of the kind it names) keeps every other value; a copy of the file as it was is kept beside it,
// so the next Save loses nothing. Without a file the store lives in memory only.
class Preferences {
public:
    // An empty store in memory.
    Preferences() = default;
    // Opens the store kept in `file`.
    explicit Preferences(std::filesystem::path file);

    // The store the game's systems share: in memory until the app opens the file in the save folder.
    static Preferences& Main();
    static std::filesystem::path FileIn(const std::filesystem::path& saveDir) {
        return saveDir / "preferences.json";
    }

    // Drops what is held and loads `file` instead.
    void Open(std::filesystem::path file);

    enum class Kind { Missing, Int, Float, String };
    Kind KindOf(std::string_view key) const;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file. False when it could not be written (the old file stays whole), or
    // when an unreadable file could not be moved aside (it is kept, so the store does not overwrite it).
    bool Save();
    const std::string& LastError() const { return lastError_; }

    const std::filesystem::path& File() const { return file_; }
    // Where an unreadable store file was moved when this store was opened.
    const std::optional<std::filesystem::path>& SetAside() const { return setAside_; }
    // The keys whose values could not be read when the store was opened (they are not held), and where
    // the copy of the file that still holds them was kept.
    const std::vector<std::string>& DroppedKeys() const { return droppedKeys_; }
    const std::optional<std::filesystem::path>& DroppedValuesKept() const { return droppedKept_; }
    // One sentence on what could not be read when the store was opened and where it was kept; empty
    // when everything was read.
    const std::string& OpenProblem() const { return openProblem_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void Load();
    // Keeps a copy of the file's text beside it when some of its values could not be taken.
    void KeepDroppedValues(const std::string& text);
    // Takes the values of a store file's text, noting the keys of values it cannot take; false (with
    // why in `reason`) when the text is no store document at all.
    bool Parse(const std::string& text, std::string& reason);
    std::string Serialise() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::filesystem::path> setAside_;
    std::vector<std::string> droppedKeys_;
    std::optional<std::filesystem::path> droppedKept_;
    std::string openProblem_;
    bool blocked_ = false;
    std::string lastError_;
};

} // namespace engine
