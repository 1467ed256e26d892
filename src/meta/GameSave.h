#pragma once

#include "engine/base/Callback.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qorn {

// Keeps the saved account in the preference store: the account document, the guest id and the social
// id, each enciphered with Security::AESCipher under the keys "account_data", "guest_id" and
// "google_plus_id". Nothing is written while no hero exists.
class GameSave {
public:
    GameSave() = delete;

    // The cipher's key and initialisation vector, 32 hexadecimal digits each. They are a setting:
    // "Config/SaveCipher.json" of the content root ({"key": ..., "iv": ...}), overridden by a file
    // "save_cipher.json" of the same form in the save folder, then by the environment variables
    // QORN_SAVE_KEY and QORN_SAVE_IV. Answers what is wrong when a value is missing or malformed; the
    // game must not start then (nothing is read or written until a valid pair is set).
    static std::optional<std::string> ConfigureCipher(const std::filesystem::path& contentRoot,
                                                      const std::filesystem::path& saveDir);
    // Sets the pair directly (checked the same way).
    static std::optional<std::string> SetCipherKeys(const std::string& key, const std::string& iv);

    // Copies the player state into the account, enciphers the three texts and flushes the store; the
    // callback runs after a successful save unless local_only. Every failure is caught here: it is
    // reported (on stderr and by LastSaveError), the store keeps the values it held, the callback is not
    // called and the answer is false. False also, silently, while no hero exists.
    static bool Save(bool local_only, engine::Callback<> callback);
    static const std::string& LastSaveError();

    // Reads the three texts into the player state. A text that cannot be deciphered or read is kept
    // under "<key>_unreadable" in the store and as a file "<key>.unreadable-<time>" in the save folder,
    // its key is cleared, the settings stay, and the game goes on as for a new player (an unreadable id
    // is only dropped). The account is taken whole or not at all. After every load the account in force
    // (the stored one when it is newer than the one held, else the one held) is passed on to the player
    // state and set up, so a log-in later in the same run (after a soft restart) finds its hero even
    // when the stored text is older, missing or unreadable. What went wrong is reported on stderr and by
    // LoadProblems.
    static void Load();
    static const std::vector<std::string>& LoadProblems();
};

} // namespace qorn
