#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qorn {

// The local store of user serial numbers: one file per server index in the save folder
// ("usn_<index>.data", numbers in decimal joined by ","), the index and the last number in the
// preference store ("last_selected_server", "qorn_usn").
class USNData {
public:
    // The preference "last_selected_server" (0 when unset).
    static int32_t currentIndex();

    // The preference "qorn_usn" as a 64-bit integer (0 when it is not one); setting stores decimal text.
    static int64_t lastUsn();
    static void lastUsn(int64_t value);

    // The file of the older layout, "<save folder>/usn.data".
    static std::filesystem::path oldFilePath();
    static std::filesystem::path GetFilePath(int32_t index);

    // Empties the list; moves a file of the older layout to the current index's path when that path is
    // free (an existing file there is kept, and so is the older one); answers false when the current
    // index's file does not exist; else appends every ","-separated piece that is a 64-bit integer, in
    // order, and answers true.
    static bool Read(std::vector<int64_t>& usnList);

    // Replaces the current index's file with the numbers joined by ",". Throws std::runtime_error when
    // the file cannot be written (the old one stays whole).
    static void Write(const std::vector<int64_t>& usnList);
    static void Write(int64_t usn);

    // Deletes the current index's file and sets lastUsn to 0.
    static void Delete();
};

} // namespace qorn
