#include "foundation/spare/XmlUtil.h"

#include "engine/base/Files.h"
#include "engine/text/Unicode.h"

#include <tinyxml2.h>

#include <optional>
#include <string>

namespace qorn::Generic {

namespace {

// Text that XML allows: valid UTF-8 of characters of the XML character range. The parser turns a
// character reference into bytes without asking whether it names a character (a lone surrogate, U+0),
// so decoded text is checked here.
bool IsXmlText(const char* text) {
    if (!text)
        return true;
    const std::string_view view(text);
    for (std::size_t i = 0; i < view.size();) {
        const std::size_t start = i;
        const char32_t c = engine::DecodeUtf8At(view, i);
        if (c == engine::kReplacementCharacter && view.substr(start, 3) != "\xEF\xBF\xBD")
            return false;
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (!allowed)
            return false;
    }
    return true;
}

bool HoldsOnlyXmlText(const tinyxml2::XMLNode& node) {
    for (const tinyxml2::XMLNode* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (const tinyxml2::XMLElement* element = child->ToElement()) {
            for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
                if (!IsXmlText(a->Value()))
                    return false;
            }
            if (!HoldsOnlyXmlText(*element))
                return false;
        } else if (child->ToText() && !IsXmlText(child->Value())) {
            return false;
        }
    }
    return true;
}

// A reference to U+0 ("&#0;", "&#x00;") outside comments and CDATA sections: the parser cuts the text
// short there instead of refusing it.
bool RefersToNull(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i + 4);
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = text.find("]]>", i + 9);
        } else if (text.compare(i, 2, "&#") == 0) {
            std::size_t j = i + 2;
            const bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
            j += hex ? 1 : 0;
            const std::size_t digits = j;
            while (j < text.size() && text[j] == '0')
                ++j;
            if (j > digits && j < text.size() && text[j] == ';')
                return true;
        }
        if (i == std::string_view::npos)
            return false;
    }
    return false;
}

} // namespace

std::unique_ptr<tinyxml2::XMLDocument> XmlUtil::LoadXml(std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return nullptr;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (RefersToNull(text))
        return nullptr;
    auto document = std::make_unique<tinyxml2::XMLDocument>();
    if (document->Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS)
        return nullptr;
    // A document has exactly one root element; the parser also takes none or several.
    int roots = 0;
    for (const tinyxml2::XMLElement* e = document->FirstChildElement(); e; e = e->NextSiblingElement())
        ++roots;
    if (roots != 1 || !HoldsOnlyXmlText(*document))
        return nullptr;
    return document;
}

std::unique_ptr<tinyxml2::XMLDocument> XmlUtil::LoadXml(const std::filesystem::path& path) {
    std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text)
        return nullptr;
    return LoadXml(std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size()));
}

bool XmlUtil::WriteXml(const std::filesystem::path& path, const tinyxml2::XMLDocument& document) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // The printer's size counts its terminating null.
    const std::string_view text(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
    return engine::WriteFileAtomically(path, text);
}

} // namespace qorn::Generic
