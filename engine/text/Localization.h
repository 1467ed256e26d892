#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/Format.h"

namespace engine {

// The localisation table: one text per key and language, read from a CSV text whose header row is the
// key column followed by one column per language ("KEY,English,Japanese,..."). The first language is
// the fallback: an empty or missing cell of another language gives its text. The two characters "\n"
// in a cell stand for a line break.
class Localization {
public:
    using ListenerId = std::uint32_t;

    // The preference that keeps the chosen language's name.
    static constexpr std::string_view kLanguagePreference = "Language";

    // The table the game's widgets read; it stores its language under kLanguagePreference of the main
    // preference store.
    static Localization& Main();

    // Replaces every text with those of the CSV text. On a text that cannot be read (no header, no
    // language column, an unclosed quote) the table is left as it was and false is answered, with the
    // reason in message. Duplicate keys keep their first row and are reported in message. The current
    // language is kept when the new table has it, else it becomes the first language; listeners are
    // told when the texts changed.
    bool Load(std::string_view csv, std::string* message = nullptr);
    void Clear();

    bool IsLoaded() const { return !languages_.empty(); }
    const std::vector<std::string>& languages() const { return languages_; }
    // The current language's name; before any table is loaded, the name last asked for.
    const std::string& language() const { return language_; }

    // Makes a language of the table current, stores its name through the store hook and tells the
    // listeners. Setting the current language again does nothing. A name the table lacks is refused
    // (false) and changes nothing. Before any table is loaded the name is kept and taken at Load.
    bool SetLanguage(std::string_view name);

    // Where the current language's name is written when it changes (the preference "Language").
    void SetLanguageStore(std::function<void(std::string_view)> store) { store_ = std::move(store); }

    // The text of the key in the current language; the key itself when the table lacks it. The view
    // stays valid until the next Load or Clear (for a missing key: as long as the key).
    std::string_view Get(std::string_view key) const;
    bool Exists(std::string_view key) const;

    // The key's text used as a composite format with the values.
    template <class... Args>
    std::string Format(std::string_view key, const Args&... args) const {
        return engine::Format(Get(key), args...);
    }

    // Grows by one at each change of language or table, so a widget can tell that it is out of date.
    std::uint32_t revision() const { return revision_; }

    // Called after each change of language or table. Widgets add themselves when enabled and remove
    // themselves when disabled; a listener may remove itself while it is called.
    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    void Changed();

    std::vector<std::string> languages_;
    std::vector<std::string> texts_; // row-major: row * languages + column
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> rows_;
    std::string language_;
    std::size_t current_ = 0;
    std::uint32_t revision_ = 0;
    std::function<void(std::string_view)> store_;
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextListener_ = 1;
    int notifying_ = 0;
};

} // namespace engine
