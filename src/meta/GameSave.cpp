#include "meta/GameSave.h"

#include "data/Json.h"
#include "engine/base/Files.h"
#include "engine/base/Numbers.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "meta/AESCipher.h"
#include "meta/AccountData.h"
#include "meta/SocialService.h"
#include "state/GameInfo.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace qorn {

namespace {

constexpr const char* kAccountKey = "account_data";
constexpr const char* kGuestKey = "guest_id";
constexpr const char* kSocialKey = "google_plus_id";
constexpr const char* kUnreadableSuffix = "_unreadable";

struct CipherKeys {
    std::string key;
    std::string iv;
};

std::optional<CipherKeys> cipherKeys;
std::string lastSaveError;
std::vector<std::string> loadProblems;

bool IsHexKey(const std::string& text) {
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

// Takes "key" and "iv" of a setting file into `keys`; a missing file changes nothing.
std::optional<std::string> ReadCipherFile(const fs::path& file, CipherKeys& keys) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return std::nullopt;
    }
    std::optional<std::string> text = engine::ReadWholeFile(file);
    Json setting = text ? Json::parse(*text, nullptr, false) : Json();
    if (!setting.is_object()) {
        return file.string() + " is not a JSON object with \"key\" and \"iv\"";
    }
    try {
        JsonField::ReadString(setting, "key", keys.key);
        JsonField::ReadString(setting, "iv", keys.iv);
    } catch (const JsonReadError& error) {
        return file.string() + ": " + error.what();
    }
    return std::nullopt;
}

// A deciphered id is outside input: a wrong key can decipher to garbage with valid padding. An id is
// UTF-8 text without control characters.
bool IsPlausibleId(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80           ? 1
                             : (byte >> 5) == 0x6  ? 2
                             : (byte >> 4) == 0xE  ? 3
                             : (byte >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size() || (length == 1 && (byte < 0x20 || byte == 0x7F))) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return !text.empty();
}

void Report(std::vector<std::string>* list, const std::string& message) {
    std::fprintf(stderr, "qorn: %s\n", message.c_str());
    if (list) {
        list->push_back(message);
    }
}

// Keeps an unreadable stored text under a key of its own and as a file in the save folder, and clears
// its key so the next save writes a fresh one.
void KeepAside(engine::Preferences& store, const std::string& key, const std::string& text,
               const std::string& what, const std::string& reason, const std::string& outcome) {
    store.SetString(key + kUnreadableSuffix, text);
    store.DeleteKey(key);
    std::optional<fs::path> copy = engine::KeepCopy(engine::SaveDir(), key + ".unreadable", text);
    std::string message = "the saved " + what + " cannot be read (" + reason + "); it is kept under \"" +
                          key + kUnreadableSuffix + "\"";
    if (copy) {
        message += " and in " + copy->string();
    }
    Report(&loadProblems, message + "; " + outcome);
}

} // namespace

std::optional<std::string> GameSave::SetCipherKeys(const std::string& key, const std::string& iv) {
    if (!IsHexKey(key)) {
        return "the save cipher key must be exactly 32 hexadecimal digits";
    }
    if (!IsHexKey(iv)) {
        return "the save cipher initialisation vector must be exactly 32 hexadecimal digits";
    }
    cipherKeys = CipherKeys{key, iv};
    return std::nullopt;
}

std::optional<std::string> GameSave::ConfigureCipher(const fs::path& contentRoot, const fs::path& saveDir) {
    cipherKeys.reset();
    CipherKeys keys;
    for (const fs::path& file : {contentRoot / "Config" / "SaveCipher.json", saveDir / "save_cipher.json"}) {
        if (std::optional<std::string> error = ReadCipherFile(file, keys)) {
            return error;
        }
    }
    if (const char* key = std::getenv("QORN_SAVE_KEY")) {
        keys.key = key;
    }
    if (const char* iv = std::getenv("QORN_SAVE_IV")) {
        keys.iv = iv;
    }
    if (keys.key.empty() || keys.iv.empty()) {
        return "the save cipher setting is missing: " +
               (contentRoot / "Config" / "SaveCipher.json").string() + " should hold \"key\" and \"iv\"";
    }
    return SetCipherKeys(keys.key, keys.iv);
}

bool GameSave::Save(bool local_only, engine::Callback<> callback) {
    if (!GameInfo::isExistInfo()) {
        return false;
    }
    Common::AccountData& account = Common::AccountData::Instance();
    const DateTime previousSaveTime = account.lastSaveTime;
    std::string guest, document, social;
    try {
        GameInfo::SaveToAccountData();
        if (!cipherKeys) {
            throw std::runtime_error("the save cipher is not set");
        }
        Security::AESCipher cipher(cipherKeys->key, cipherKeys->iv);
        // Everything is enciphered before anything is stored: a failure leaves the store as it was.
        if (!GameInfo::guestID.empty()) {
            guest = cipher.Encrypt(GameInfo::guestID);
        }
        document = cipher.Encrypt(account.SaveToJsonText());
        if (!SocialService::current_social_id.empty()) {
            social = cipher.Encrypt(SocialService::current_social_id);
        }
    } catch (const std::exception& error) {
        account.lastSaveTime = previousSaveTime;
        lastSaveError = std::string("the account could not be saved: ") + error.what();
        Report(nullptr, lastSaveError);
        return false;
    }
    engine::Preferences& store = engine::Preferences::Main();
    for (const auto& [key, text] :
         {std::pair{kGuestKey, &guest}, {kAccountKey, &document}, {kSocialKey, &social}}) {
        if (!text->empty()) {
            store.SetString(key, *text);
        }
    }
    if (!store.Save()) {
        lastSaveError = "the account could not be saved: " + store.LastError();
        Report(nullptr, lastSaveError);
        return false;
    }
    lastSaveError.clear();
    if (!local_only) {
        callback();
    }
    return true;
}

const std::string& GameSave::LastSaveError() {
    return lastSaveError;
}

void GameSave::Load() {
    loadProblems.clear();
    if (!cipherKeys) {
        Report(&loadProblems, "the save cipher is not set; the saved account is not read");
        return;
    }
    engine::Preferences& store = engine::Preferences::Main();
    bool keptAside = false;
    // A number where a text belongs is kept aside as any unreadable text is.
    for (const auto& [key, what] :
         {std::pair{kGuestKey, "guest id"}, {kAccountKey, "account"}, {kSocialKey, "social log-in id"}}) {
        const engine::Preferences::Kind kind = store.KindOf(key);
        if (kind == engine::Preferences::Kind::Int || kind == engine::Preferences::Kind::Float) {
            const std::string number = kind == engine::Preferences::Kind::Int
                                           ? engine::FormatInt(store.GetInt(key))
                                           : engine::FormatFloat(store.GetFloat(key));
            KeepAside(store, key, number, what, "it is a number, not a text",
                      key == std::string_view(kAccountKey) ? "the game starts as a new player"
                                                           : "it is not used");
            keptAside = true;
        }
    }
    // All three are read first: keeping one aside does not hide the others.
    const std::string guest = store.GetString(kGuestKey);
    const std::string document = store.GetString(kAccountKey);
    const std::string social = store.GetString(kSocialKey);
    Security::AESCipher cipher(cipherKeys->key, cipherKeys->iv);

    auto readId = [&](const char* key, const std::string& text, const char* what, std::string& target) {
        if (text.empty()) {
            return;
        }
        try {
            std::string id = cipher.Decrypt(text);
            if (!IsPlausibleId(id)) {
                throw std::runtime_error("it deciphers to no id");
            }
            target = std::move(id);
        } catch (const std::exception& error) {
            KeepAside(store, key, text, what, error.what(), "it is not used");
            keptAside = true;
        }
    };
    readId(kGuestKey, guest, "guest id", GameInfo::guestID);
    readId(kSocialKey, social, "social log-in id", SocialService::current_social_id);

    Common::AccountData& account = Common::AccountData::Instance();
    // The account in force (the stored one when it was newer, else the one held) goes to the player
    // state after every load: on a second log-in in one run the stored text is older than the account
    // held, and the soft restart has reset the player state.
    bool passed = false;
    bool passing = false;
    auto passOn = [&] {
        passing = true;
        GameInfo::LoadFromAccountData();
        GameInfo::Setup();
        passed = true;
    };
    if (!document.empty()) {
        bool taken = false;
        try {
            taken = account.LoadFromJsonText(cipher.Decrypt(document));
            passOn();
        } catch (const std::exception& error) {
            if (taken) {
                // Taken but not passed on whole: nothing of it may reach the game or the next save.
                account.LoadToDefault();
            }
            if (passing) {
                GameInfo::ResetInfo();
            }
            KeepAside(store, kAccountKey, document, "account", error.what(),
                      !passing && !account.userName.empty() ? "the account held by this run stays in force"
                                                            : "the game starts as a new player");
            keptAside = true;
        }
    }
    if (!passed && !passing && !account.userName.empty()) {
        // No stored text gave the account (none, or unreadable) but this run holds a hero: it stays,
        // and the next save writes it. A log-in must never offer an existing hero the creation.
        try {
            passOn();
        } catch (const std::exception& error) {
            GameInfo::ResetInfo();
            Report(&loadProblems, std::string("the account held cannot be used: ") + error.what());
        }
    }
    if (keptAside && !store.Save()) {
        Report(&loadProblems, "the unreadable texts could not be kept in the store: " + store.LastError());
    }
}

const std::vector<std::string>& GameSave::LoadProblems() {
    return loadProblems;
}

} // namespace qorn
