#include "foundation/spare/XmlUtil.h"

#include "engine/base/Files.h"

#include <tinyxml2.h>

#include <optional>
#include <string>

namespace qorn::Generic {

std::unique_ptr<tinyxml2::XMLDocument> XmlUtil::LoadXml(std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return nullptr;
    auto document = std::make_unique<tinyxml2::XMLDocument>();
    if (document->Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS)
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
