/*
 * Stores lists of 64-bit numbers as comma-joined text, one file per server index. Read, Write and
 * Delete each look up the current index anew, so a change of that preference sends the next call
 * to another file. Write leaves the separately stored last number alone, while Delete resets it.
 */
#include "foundation/spare/USNData.h"

#include "engine/base/Files.h"
#include "engine/base/Numbers.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace qorn {

int32_t USNData::currentIndex() {
    return engine::Preferences::Main().GetInt("last_selected_server", 0);
}

int64_t USNData::lastUsn() {
    return engine::ParseLong(engine::Preferences::Main().GetString("qorn_usn", "0"), engine::Spaces::Allow)
        .value_or(0);
}

void USNData::lastUsn(int64_t value) {
    engine::Preferences::Main().SetString("qorn_usn", engine::FormatInt(value));
}

fs::path USNData::oldFilePath() {
    return engine::SaveDir() / "usn.data";
}

fs::path USNData::GetFilePath(int32_t index) {
    return engine::SaveDir() / ("usn_" + std::to_string(index) + ".data");
}

bool USNData::Read(std::vector<int64_t>& usnList) {
    usnList.clear();
    const fs::path current = GetFilePath(currentIndex());
    std::error_code ec;
    const fs::path old = oldFilePath();
    if (fs::exists(old, ec) && !fs::exists(current, ec)) {
        // Moving over an existing file would lose it: the move happens only into a free path.
        fs::rename(old, current, ec);
    }
    // A failed rename does not throw; if the current file is still missing after it, the call ends
    // here with an empty list.
    if (!fs::exists(current, ec))
        return false;
    std::optional<std::string> text = engine::ReadWholeFile(current);
    if (!text)
        return false;
    std::string_view rest = *text;
    for (;;) {
        // Without a comma, `find` gives npos and `substr` takes the whole rest, so the last piece
        // is parsed before the loop ends. "12,x,7" yields 12 and 7.
        std::size_t comma = rest.find(',');
        if (auto number = engine::ParseLong(rest.substr(0, comma), engine::Spaces::Allow))
            usnList.push_back(*number);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return true;
}

void USNData::Write(const std::vector<int64_t>& usnList) {
    std::string text;
    // An empty list still writes a file, with no text in it, so the file exists for the next Read.
    for (std::size_t i = 0; i < usnList.size(); ++i) {
        if (i > 0)
            text.push_back(',');
        engine::AppendInt(text, usnList[i]);
    }
    std::string error;
    if (!engine::WriteFileAtomically(GetFilePath(currentIndex()), text, &error))
        throw std::runtime_error(error);
}

void USNData::Write(int64_t usn) {
    Write(std::vector<int64_t>{usn});
}

void USNData::Delete() {
    std::error_code ec;
    // With an error code, `remove` reports failure without throwing, so the last number is reset
    // whether or not a file was removed.
    fs::remove(GetFilePath(currentIndex()), ec);
    lastUsn(0);
}

} // namespace qorn
