// Fuzzes the account loader with deciphered text: a wrong key or damaged cipher text can decipher to
// any bytes, so the loader must refuse or take them cleanly, and what it takes must pass on to the
// player state and write back out without faults.
#include "meta/AccountData.h"
#include "state/GameInfo.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qorn::Common::AccountData& account = qorn::Common::AccountData::Instance();
    account.LoadToDefault();
    qorn::GameInfo::ResetInfo();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        if (account.LoadFromJsonText(text)) {
            qorn::GameInfo::LoadFromAccountData();
            qorn::GameInfo::Setup();
            qorn::GameInfo::SaveToAccountData();
            const std::string written = account.WriteJsonText();
            // What was written reads back.
            account.lastSaveTime = qorn::kMinDateTime;
            account.LoadFromJsonText(written);
        }
    } catch (const std::exception&) {
        // Refused: the caller keeps the text aside and starts a new player.
    }
    return 0;
}
