// The checks that answer a question and, when asked, explain a refusal in one message box.
#include "ui/Utility.h"

#include "engine/text/Unicode.h"
#include "state/GameInfo.h"
#include "ui/CommonUtility.h"
#include "ui/UtilityLookup.h"

namespace qorn {

using UtilityLookup::Text;

namespace {

constexpr std::string_view kNameTitle = "popup_title_18";
// Only this much of what is typed into the coupon field is read.
constexpr std::size_t kCouponInputLimit = 64;
constexpr std::size_t kCouponLength = 16;
// The dashes go at 4, 9 and 14 of the growing text; a shorter code has no room for the last one.
constexpr std::size_t kCouponShortest = 12;

Utility::NameFilter nameFilter = nullptr;

struct NotEnoughBox {
    CurrencyType currency;
    MessageBoxType type;
    std::string_view title;
    std::string_view message;
    ProductType storeTab; // the store tab Yes opens; None: OK only closes
};

constexpr NotEnoughBox kNotEnoughBoxes[] = {
    {CurrencyType::Gold, MessageBoxType::YESNO, "not_enough_gold_title", "not_enough_gold_message",
     ProductType::Gold},
    {CurrencyType::Cube, MessageBoxType::YESNO, "not_enough_cube_title", "not_enough_cube_message",
     ProductType::Cube},
    {CurrencyType::AdvancedTicket, MessageBoxType::OK, "not_enough_key_title", "not_enough_key_message",
     ProductType::None},
    {CurrencyType::Stamina, MessageBoxType::OK, "not_enough_stamina_title", "not_enough_stamina_message",
     ProductType::None},
};

void ShowNotEnough(CurrencyType currency) {
    for (const NotEnoughBox& box : kNotEnoughBoxes) {
        if (box.currency != currency) {
            continue;
        }
        engine::Callback<> yes;
        if (box.storeTab != ProductType::None) {
            yes = [tab = box.storeTab] {
                Utility::ShowCashStore(tab);
            };
        }
        Utility::ShowMessageBox(Text(box.title), Text(box.message), box.type, std::move(yes));
        return;
    }
}

// The message key of the first failing rule, or empty when the text passes.
std::string_view StringCheckFailure(std::string_view str, int32_t minLength, int32_t maxLength) {
    const int64_t length = CommonUtility::GetStringBytesLength(str);
    const bool lettersAndDigits = CommonUtility::IsLetterOrNumber(str);
    if (length < minLength) {
        return "popup_message_18_2";
    }
    if (length > maxLength) {
        return "popup_message_18_3";
    }
    if (!lettersAndDigits) {
        return "popup_message_18_4";
    }
    return {};
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool Utility::IsSatisfyCurrency(CurrencyType currencyType, int32_t price, bool showMsg) {
    if (currencyType == CurrencyType::None) {
        return false;
    }
    if (price >= 0 && GameInfo::GetCurrencyCount(currencyType) >= price) {
        return true;
    }
    if (showMsg) {
        ShowNotEnough(currencyType);
    }
    return false;
}

bool Utility::BasicStringCheck(std::string_view str, int32_t minLength, int32_t maxLength,
                               bool showErrorMessage) {
    const std::string_view failure = StringCheckFailure(str, minLength, maxLength);
    if (failure.empty()) {
        return true;
    }
    if (showErrorMessage) {
        ShowMessageBox(Text(kNameTitle), Text(failure), MessageBoxType::OK);
    }
    return false;
}

bool Utility::CheckNameMessageBox(std::string_view name) {
    if (!BasicStringCheck(name, 2, 16, true)) {
        return false;
    }
    if (!nameFilter || nameFilter(name)) {
        return true;
    }
    ShowMessageBox(Text(kNameTitle), Text("popup_message_18_5"), MessageBoxType::OK);
    return false;
}

void Utility::SetNameFilter(NameFilter filter) {
    nameFilter = filter;
}

std::string Utility::CheckCoupon(std::string_view input) {
    // Read at most the first 64 characters, whole code points, so a pasted text cannot grow the work.
    std::string kept;
    std::size_t at = 0;
    for (std::size_t read = 0; at < input.size() && read < kCouponInputLimit; ++read) {
        const std::size_t start = at;
        engine::DecodeUtf8At(input, at);
        if (at == start + 1 && IsAsciiLetterOrDigit(input[start])) {
            kept += input[start];
        }
    }
    if (kept.size() < kCouponShortest || kept.size() > kCouponLength) {
        return {};
    }
    for (char& c : kept) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    // Sixteen characters make four groups of four, twelve end in a dash, 13 to 15 a shorter last group.
    for (std::size_t dash : {4u, 9u, 14u}) {
        kept.insert(dash, 1, '-');
    }
    return kept;
}

} // namespace qorn
