/*
 * Looks up and rewrites single entries of an INI file, reading the file afresh on each call, so
 * nothing is cached between calls. Lookups and writes share SplitLines and Classify, so a line
 * means the same to both. A lookup runs through Find, which strips the quotes; the text overload
 * then cuts the result to the limit, while the integer overload parses it uncut. A write checks
 * its names and value, copies the lines with one replaced or inserted, and replaces the file in
 * one atomic step.
 */
#include "foundation/spare/INIReader.h"

#include "engine/base/Files.h"
#include "engine/base/Numbers.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace qorn {

namespace {

// The host functions read through a buffer of 255 characters, terminating null included.
constexpr std::size_t kMaxValueCharacters = 254;

// Folds only the ASCII letters A to Z, independent of the locale. Bytes of other UTF-8 characters
// have to match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

struct Line {
    std::string_view text;
    enum Kind { Other, Section, Entry } kind = Other;
    std::string_view name;  // section or key name
    std::string_view value; // raw value of an entry
};

// The views in the result point into `raw`, so the file text has to outlive them. The first "="
// splits an entry and a later ";" starts no comment: " Key = a=b ; c" gives the name "Key" and the
// value "a=b ; c".
Line Classify(std::string_view raw) {
    Line line;
    line.text = raw;
    std::string_view text = Trim(raw);
    if (text.empty() || text.front() == ';' || text.front() == '#')
        return line;
    if (text.front() == '[') {
        std::size_t close = text.find(']');
        // A "[" line without "]" stays Other, so the section before it simply goes on. Text after
        // the "]" is ignored.
        if (close != std::string_view::npos) {
            line.kind = Line::Section;
            line.name = Trim(text.substr(1, close - 1));
        }
        return line;
    }
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return line;
    line.kind = Line::Entry;
    line.name = Trim(text.substr(0, equals));
    line.value = Trim(text.substr(equals + 1));
    return line;
}

// Accepts "\n", "\r\n" and a lone "\r" as line ends. "a\r\n\nb" gives "a", "" and "b", as views
// into `text`.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            // Without this skip, each "\r\n" would produce an extra empty line, which SetValue
            // would then write into the file.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // A closing line break adds no empty last line, so repeated writes, which end each line with a
    // break, do not make the file grow.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string Unquote(std::string_view value) {
    // The length check keeps a lone quote character as it is; with two characters, "" becomes the
    // empty text. Only one outer pair is removed.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Entries above the first section heading never match. A section that occurs several times is
// searched in each place, because every heading sets `inSection` anew.
std::optional<std::string> Find(std::string_view section, std::string_view key,
                                const std::filesystem::path& path) {
    std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text)
        return std::nullopt;
    bool inSection = false;
    for (std::string_view raw : SplitLines(*text)) {
        Line line = Classify(raw);
        if (line.kind == Line::Section)
            inSection = SameName(line.name, section);
        else if (line.kind == Line::Entry && inSection && SameName(line.name, key))
            return Unquote(line.value);
    }
    return std::nullopt;
}

// Cuts the text after `characters` UTF-8 characters (a character never loses its continuation bytes).
std::string TruncateCharacters(std::string text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only the other bytes are counted.
        // With a limit of 2, "aéb" (four bytes) reaches the limit at the "b", index 3, and keeps
        // the three bytes of "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == characters) {
            text.resize(i);
            break;
        }
    }
    return text;
}

void Refuse(std::string_view what, std::string_view text, std::string_view forbidden) {
    if (text.find_first_of(forbidden) != std::string_view::npos)
        throw std::invalid_argument("an INI " + std::string(what) + " cannot hold \"" + std::string(text) +
                                    "\"");
}

// A value whose spaces or quotes would be lost when read back is written in quotes.
std::string QuoteIfNeeded(std::string_view value) {
    // A quote at the front needs wrapping too, as Unquote would otherwise strip a matching pair.
    // The value 'a' is stored as "'a'" and reads back as 'a', since only the outer pair goes.
    bool needs = !value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                                    value.back() == '\t' || value.front() == '"' || value.front() == '\'');
    return needs ? "\"" + std::string(value) + "\"" : std::string(value);
}

} // namespace

// The limit applies to `def` as well as to a value from the file.
std::string INIReader::GetValue(std::string_view section, std::string_view key, std::string_view def,
                                const std::filesystem::path& filePath) {
    std::optional<std::string> value = Find(section, key, filePath);
    return TruncateCharacters(value ? std::move(*value) : std::string(def), kMaxValueCharacters);
}

int32_t INIReader::GetValue(std::string_view section, std::string_view key, int32_t def,
                            const std::filesystem::path& filePath) {
    std::optional<std::string> value = Find(section, key, filePath);
    if (!value)
        return def;
    return engine::ParseInt(*value, engine::Spaces::Allow).value_or(def);
}

void INIReader::SetValue(std::string_view section, std::string_view key, std::string_view value,
                         const std::filesystem::path& filePath) {
    // Classify ends a section name at the first "]" and a key at the first "=", so a name holding
    // one would read back shortened.
    Refuse("section", section, "\r\n]");
    Refuse("key", key, "\r\n=");
    Refuse("value", value, "\r\n");
    // Classify tests for "[", ";" and "#" before it looks for "=", so an entry whose key starts
    // with one of them could not be found again.
    if (Trim(key).empty() || Trim(key).front() == '[' || Trim(key).front() == ';' || Trim(key).front() == '#')
        throw std::invalid_argument("\"" + std::string(key) + "\" is no INI key");

    std::string text = engine::ReadWholeFile(filePath).value_or(std::string());
    // A single "\r\n" anywhere makes it the ending of all lines written, so mixed line ends become
    // uniform.
    const std::string newline = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const std::string entry = std::string(Trim(key)) + "=" + QuoteIfNeeded(value);
    // The lines are views into `text`, which must stay unchanged until they have been copied into
    // `out`.
    std::vector<std::string_view> lines = SplitLines(text);

    std::vector<std::string> out;
    out.reserve(lines.size() + 2);
    bool inSection = false, sectionSeen = false, written = false;
    std::size_t insertAt = 0; // after the last entry of the section
    for (std::string_view raw : lines) {
        Line line = Classify(raw);
        if (line.kind == Line::Section) {
            // Once the entry is written, later sections of the same name are not entered. Their
            // repeated keys stay as they are, and the first one, which Find returns, holds the new
            // value.
            inSection = !written && SameName(line.name, section);
            if (inSection) {
                sectionSeen = true;
                // The current line is pushed further down, so size + 1 is the place right after
                // it. For "[a]", "x=1", "", "[b]" and a new key in "a", `insertAt` goes from 1 to
                // 2, and the entry lands before the empty line.
                insertAt = out.size() + 1;
            }
        } else if (inSection && line.kind == Line::Entry) {
            if (SameName(line.name, key)) {
                out.push_back(entry);
                written = true;
                inSection = false;
                continue;
            }
            insertAt = out.size() + 1;
        }
        out.emplace_back(raw);
    }
    if (!written) {
        if (sectionSeen) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        } else {
            out.push_back("[" + std::string(Trim(section)) + "]");
            out.push_back(entry);
        }
    }
    std::string result;
    for (const std::string& line : out)
        result += line + newline;
    std::string error;
    if (!engine::WriteFileAtomically(filePath, result, &error))
        throw std::runtime_error(error);
}

void INIReader::SetValue(std::string_view section, std::string_view key, int32_t value,
                         const std::filesystem::path& filePath) {
    SetValue(section, key, std::string_view(engine::FormatInt(value)), filePath);
}

} // namespace qorn
