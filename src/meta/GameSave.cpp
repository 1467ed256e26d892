#include "meta/GameSave.h"

#include "engine/base/Preferences.h"
#include "meta/AccountData.h"
#include "state/GameInfo.h"

#include <cstdio>
#include <exception>
#include <string>

namespace qorn {

namespace {
// The account and the guest id are stored as plain text in this build; the enciphered store of the
// account subsystem takes these keys over.
constexpr const char* kAccountKey = "account_data";
constexpr const char* kGuestKey = "guest_id";
constexpr const char* kUnreadableAccountKey = "account_data_unreadable";
} // namespace

void GameSave::Save(bool local_only, engine::Callback<> callback) {
    if (!GameInfo::isExistInfo()) {
        return;
    }
    GameInfo::SaveToAccountData();
    std::string text = Common::AccountData::Instance().SaveToJsonText();
    engine::Preferences& store = engine::Preferences::Main();
    if (!GameInfo::guestID.empty()) {
        store.SetString(kGuestKey, GameInfo::guestID);
    }
    store.SetString(kAccountKey, text);
    if (!store.Save()) {
        std::fprintf(stderr, "qorn: the account could not be saved: %s\n", store.LastError().c_str());
    }
    if (!local_only) {
        callback();
    }
}

void GameSave::Load() {
    engine::Preferences& store = engine::Preferences::Main();
    std::string guest = store.GetString(kGuestKey);
    std::string text = store.GetString(kAccountKey);
    if (!guest.empty()) {
        GameInfo::guestID = guest;
    }
    if (text.empty()) {
        return;
    }
    try {
        Common::AccountData::Instance().LoadFromJsonText(text);
        GameInfo::LoadFromAccountData();
        GameInfo::Setup();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qorn: the saved account cannot be read (%s); starting afresh\n", error.what());
        // The spoilt text is kept aside under a key of its own rather than lost with the rest.
        store.DeleteAll();
        store.SetString(kUnreadableAccountKey, text);
        store.Save();
    }
}

} // namespace qorn
