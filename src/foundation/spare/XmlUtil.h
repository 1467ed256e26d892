#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace tinyxml2 {
class XMLDocument;
}

namespace qorn::Generic {

// XML documents from bytes and files. Parsing never reads a document type definition: a DOCTYPE is kept
// as an unknown node and its entities are not expanded, so a document cannot pull in other files.
class XmlUtil {
public:
    // The document parsed from the bytes; nothing for empty input, text that does not parse, a document
    // without exactly one root element, and text that is not valid UTF-8 or holds a character reference
    // that names no XML character (a lone surrogate, U+0, a value past U+10FFFF).
    static std::unique_ptr<tinyxml2::XMLDocument> LoadXml(std::span<const uint8_t> bytes);
    // Nothing when the file does not exist, cannot be read or does not parse (never a half-read
    // document).
    static std::unique_ptr<tinyxml2::XMLDocument> LoadXml(const std::filesystem::path& path);
    // Writes the document as UTF-8 text, replacing the file whole. False when it could not be written
    // (the old file stays as it was).
    static bool WriteXml(const std::filesystem::path& path, const tinyxml2::XMLDocument& document);
};

} // namespace qorn::Generic
