/*
 * Turns a CSV text into one flat list of texts plus a map from key to row number, and answers
 * lookups by an index made of row and current language. Load builds everything in locals and moves
 * it in only after the whole text was read, so a failed load leaves the old table in use. Load,
 * Clear and a switch to another loaded language all end in Changed, which raises the revision and
 * then calls the listeners.
 */
#include "engine/text/Localization.h"

#include <algorithm>

#include "engine/base/CsvReader.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"

namespace engine {
namespace {

// A backslash before any other character, or at the end of the cell, is copied as it is. The
// backslash itself has no escape: two of them and an n give one backslash and a line break.
std::string Unescape(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            text.push_back('\n');
            ++i;
        } else {
            text.push_back(cell[i]);
        }
    }
    return text;
}

} // namespace

// Built on first use. The hook only writes the preference; a saved name is not read back here.
Localization& Localization::Main() {
    static Localization table = [] {
        Localization made;
        made.SetLanguageStore(
            [](std::string_view name) { Preferences::Main().SetString(kLanguagePreference, name); });
        return made;
    }();
    return table;
}

bool Localization::Load(std::string_view csv, std::string* message) {
    std::vector<std::string> languages;
    std::vector<std::string> texts;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> rows;
    std::string duplicates;
    try {
        CsvReader reader(csv);
        while (reader.ReadRow() && reader.Empty()) {
        }
        if (reader.Size() < 2) {
            if (message) {
                *message = "the localisation table has no header row with a key column and a language";
            }
            return false;
        }
        for (std::size_t i = 1; i < reader.Size(); ++i) {
            languages.emplace_back(TrimSpaces(reader[i]));
            if (languages.back().empty()) {
                if (message) {
                    *message = "the localisation table's header has an empty language name in column " +
                               std::to_string(i + 1);
                }
                return false;
            }
        }
        const std::size_t width = languages.size();
        while (reader.ReadRow()) {
            if (reader.Empty() || reader[0].empty()) {
                continue;
            }
            std::string key(reader[0]);
            if (rows.contains(key)) {
                duplicates += (duplicates.empty() ? "" : ", ") + key + " (row " +
                              std::to_string(reader.RowNumber()) + ")";
                continue;
            }
            // Numbers the accepted keys, not the CSV rows, so skipped and duplicate rows leave no
            // gap in texts_.
            const auto row = static_cast<std::uint32_t>(rows.size());
            rows.emplace(std::move(key), row);
            // Each key gets exactly width texts: a short row is filled up with empty ones and
            // cells beyond the header are dropped. Get's index arithmetic depends on this.
            for (std::size_t column = 0; column < width; ++column) {
                const std::size_t cell = column + 1;
                texts.push_back(cell < reader.Size() ? Unescape(reader[cell]) : std::string());
            }
        }
    } catch (const CsvError& error) {
        if (message) {
            *message = std::string("the localisation table cannot be read: ") + error.what();
        }
        return false;
    }
    if (message) {
        *message = duplicates.empty() ? std::string() : "duplicate keys kept their first row: " + duplicates;
    }

    languages_ = std::move(languages);
    texts_ = std::move(texts);
    rows_ = std::move(rows);
    // language_ may hold a name chosen before loading or kept through Clear. The header check
    // guarantees at least one language for front(). Falling back to it does not call the store
    // hook, so the stored name stays.
    const auto found = std::find(languages_.begin(), languages_.end(), language_);
    if (found != languages_.end()) {
        current_ = static_cast<std::size_t>(found - languages_.begin());
    } else {
        current_ = 0;
        language_ = languages_.front();
    }
    Changed();
    return true;
}

void Localization::Clear() {
    languages_.clear();
    texts_.clear();
    rows_.clear();
    current_ = 0;
    Changed();
}

bool Localization::SetLanguage(std::string_view name) {
    // Any name is accepted here, without calling the store hook or the listeners; Load checks it
    // against the columns.
    if (!IsLoaded()) {
        language_ = name;
        return true;
    }
    const auto found = std::find(languages_.begin(), languages_.end(), name);
    if (found == languages_.end()) {
        return false;
    }
    if (language_ == name) {
        return true;
    }
    current_ = static_cast<std::size_t>(found - languages_.begin());
    language_ = *found;
    if (store_) {
        store_(language_);
    }
    Changed();
    return true;
}

std::string_view Localization::Get(std::string_view key) const {
    const auto found = rows_.find(key);
    if (found == rows_.end()) {
        return key;
    }
    // With three languages, row 2 and column 1 current, base is 6 and the text is texts_[7]; if
    // that is empty, texts_[6] is answered, even when empty too.
    const std::size_t base = static_cast<std::size_t>(found->second) * languages_.size();
    const std::string& text = texts_[base + current_];
    return text.empty() ? std::string_view(texts_[base]) : std::string_view(text);
}

bool Localization::Exists(std::string_view key) const {
    return rows_.find(key) != rows_.end();
}

Localization::ListenerId Localization::AddListener(std::function<void()> listener) {
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveListener(ListenerId id) {
    if (notifying_ > 0) {
        // Swept once the running notification ends, so its walk over the list stays valid.
        for (auto& entry : listeners_) {
            // Id 0 marks a removed entry; real ids start at 1.
            if (entry.first == id) {
                entry.first = 0;
            }
        }
        return;
    }
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// notifying_ counts depth, since a listener may change the language and so get here again. Only
// the outermost call erases entries; an inner one would shift the indices the outer loop still
// uses.
void Localization::Changed() {
    ++revision_;
    ++notifying_;
    // Listeners added meanwhile are not called this time.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (listeners_[i].first != 0) {
            auto call = listeners_[i].second; // the entry may be removed while it runs
            call();
        }
    }
    if (--notifying_ == 0) {
        std::erase_if(listeners_, [](const auto& entry) { return entry.first == 0; });
    }
}

} // namespace engine
