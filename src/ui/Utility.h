#pragma once

#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "ui/PanelTypes.h"
#include "ui/UIMenuList.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Texture;
class UIScrollView;
class UITexture;
} // namespace engine

namespace qorn {

class ClientActor;
class ItemInfo;
struct ProductData;
class EquipmentInfo;
class WeaponInfo;
class ArmorInfo;
class AvatarInfo;
class CharacterStats;
struct WeaponData;
struct AvatarData;

// The helper facade that screens, stages and player actions call for shared presentation rules: display
// keys, icons and names; texts of numbers, times, ranks and prices; message boxes, pop-ups and checks;
// lobby shortcuts, actor dressing, stats and scene helpers. All static. The display and text groups
// only read the design tables and the localisation table; where a rule belongs to a lower layer (the
// currency rows, the rank score, the material test, the scene-object helpers) the body lives there and
// this class forwards to it under the name the screens know.
//
// "A text" below is the localisation table's text for a key; "a key" is built as the comment says.
class Utility {
public:
    Utility() = delete;

    // The UI atlas every screen's sprites come from.
    static constexpr std::string_view kUiAtlas = "Common";

    // ---- display keys, icons and names of items (UtilityDisplay.cpp) ----

    // Sprite name of an item kind: Exp is "icon_exp_point" whatever the id; kinds without icons: empty.
    static std::string GetItemIcon(int32_t id, ItemType type);
    static std::string GetItemIcon(const ItemInfo* item);
    // Exp and kinds without names: empty, with no lookup.
    static std::string GetItemName(ItemType type, int32_t id);
    static std::string GetItemName(const ItemInfo* item);
    // Avatars and weapons by their record; every other kind 0.
    static int32_t GetItemTier(ItemType type, int32_t id);
    static int32_t GetItemTier(const ItemInfo* item); // 0 for no item
    // "avatar_tier_N", the armour type's lower-case name, "weapon_type_<kind>_tier_N"; else empty.
    static std::string GetPartsName(ItemType itemType, int32_t id);
    static std::string GetPartsName(const ItemInfo* item);
    // The tier colour of the palette for avatars and weapons; defaultColor for everything else.
    static glm::vec4 GetPartsColor(ItemType itemType, int32_t id, const glm::vec4& defaultColor);
    static glm::vec4 GetPartsColor(const ItemInfo* item, const glm::vec4& defaultColor);
    static std::string GetTierName(int32_t tier); // "tier_" + tier, a key part

    static std::string GetWeaponIcon(int32_t id); // the record's resourceName; empty without one
    static std::string GetWeaponName(int32_t id); // "weapon_name_" + id; empty without a record
    static std::string GetWeaponDesc(int32_t id); // "weapon_desc_" + id; empty without a record
    static int32_t GetWeaponTier(int32_t id);     // 0 without a record
    static WeaponType GetWeaponType(int32_t id);  // None without a record
    // Sword, Axe, Polearm, OnehandSword: the order the tables and skills are set up in.
    static std::array<WeaponType, 4> GetWeaponTypes();
    static std::string GetWeaponTypeIcon(WeaponType type);   // "weapon_type_<kind>"
    static std::string GetWeaponTypeName(WeaponType type);   // text of "weapon_type_<kind>"
    static std::string GetWeaponTypeString(WeaponType type); // the same key

    static std::string GetArmorIcon(int32_t id); // empty without a record
    static std::string GetArmorIcon(ArmorType type);
    static std::string GetArmorName(int32_t id); // empty without a record
    static std::string GetArmorName(ArmorType type, int32_t resourceNumber);
    static std::string GetArmorDesc(int32_t id); // empty without a record
    static std::string GetArmorDesc(ArmorType type, int32_t resourceNumber);
    static ArmorType GetArmorType(int32_t id); // Max without a record
    static int32_t GetArmorTier(int32_t id);   // armour has no tier: always 0
    static std::string GetArmorTypeString(ArmorType type);

    static std::string GetAvatarIcon(int32_t id); // the record's resourceName; empty without one
    static std::string GetAvatarName(int32_t id); // looked up with or without a record
    static std::string GetAvatarDesc(int32_t id);
    static int32_t GetAvatarTier(int32_t id); // 0 without a record
    static std::string GetAvatarTypeString();

    static std::string GetCombinableIcon(int32_t id);
    static std::string GetCombinableName(int32_t id);
    static std::string GetCombinableDesc(int32_t id);
    static std::string GetConsumableIcon(int32_t id);
    static std::string GetConsumableIcon(ConsumableType type); // empty without a record of the type
    static int32_t GetConsumableId(ConsumableType type);       // 0 without a record of the type
    static std::string GetConsumableName(int32_t id);
    static std::string GetConsumableDesc(int32_t id);
    static std::string GetCurrencyIcon(int32_t id);
    static std::string GetCurrencyIcon(CurrencyType type); // "currency_0" for None
    static std::string GetCurrencyName(int32_t id);
    static std::string GetCurrencyName(CurrencyType type);
    static std::string GetCurrencyDesc(int32_t id);
    static std::string GetAbilityItemIcon(int32_t id);
    static std::string GetAbilityItemName(int32_t id);
    // The ability item's description with its values filled in and the raised parts coloured green.
    // Level and grade 0 or below show the current player's own (level 1 and grade 1 when no hero is on
    // screen); a value the ability does not have leaves its placeholder as written.
    static std::string GetAbilityItemDesc(int32_t id, int32_t level, int32_t grade, int32_t increaseLevel,
                                          int32_t increaseGrade);
    static std::string GetExpItemIcon();

    static std::string GetSkillIcon(int32_t id);
    static std::string GetSkillName(int32_t id);
    static std::string GetSkillDesc(int32_t id);
    static std::string GetSkillDesc2(int32_t id); // key "skill_desc1_" + id
    static std::string GetProductSpriteName(int32_t id);
    static std::string GetProductName(int32_t id);
    static std::string GetProductDesc(int32_t id);
    static std::string GetProductRewardName(int32_t id);
    static std::string GetFieldBackgroundSpriteName(int32_t id);
    static std::string GetFieldName(int32_t id); // "difficulty_level" with the id
    static std::string GetDungeonName(int32_t id);
    static int32_t GetNextDungeonId(int32_t currentDungeonId); // 0 when either record is missing
    static std::string GetArenaDepthName(int32_t depth);       // "BATTLE " + depth, not looked up
    // "Texture/Icon/" + iconName; none when missing or not a texture.
    static std::shared_ptr<const engine::Texture> GetIconTexture(std::string_view iconName);
    // The sprite of the UI atlas that stands in for an icon without a picture: the icon's own, else
    // the glyph of its family ("glyph_weapon" for a weapon the atlas lacks), else the generic
    // "glyph_item"; empty for no icon.
    static std::string GetIconSpriteName(std::string_view iconName);
    // Shows the icon on a texture widget: its picture, else its stand-in sprite; an empty name shows
    // nothing.
    static void SetIconTexture(engine::UITexture& widget, std::string_view iconName);

    // ---- texts of numbers, times, ranks and prices (UtilityText.cpp) ----

    static std::string GetLevelText(int32_t level);     // "Lv5"
    static std::string GetEnhanceText(int32_t enhance); // "+3"
    static int32_t GetCurrencyIDFromType(CurrencyType type);
    static CurrencyType GetCurrencyType(int32_t id);
    static CurrencyType GetCurrencyType(BuyType type);

    // Time spans split into days, hours 0-23, minutes 0-59 and seconds 0-59.
    static std::string ConverTimeStore(double seconds);       // days left of a store sale
    static std::string ConvertTimeString(int32_t seconds);    // "mm:ss", whole hours dropped
    static std::string ConverBattleTimeString(float seconds); // "mm:ss:hh" (hundredths)
    static std::string ConvertTimeScore(double seconds, bool totalMin);
    static int32_t ConvertDayOfWeek(int32_t dayOfWeek); // Sunday 0 .. Saturday 6 -> Monday 0
    static std::string GetRankRemainSeasonTime(double seconds);

    static std::string GetRankText(int32_t rank);
    static float GetPercent(int32_t count, int32_t maxCount);
    // count / maxCount x 100, rounded half to even; 0 when either is 0 or less.
    static int32_t GetPercentInt(int32_t count, int32_t maxCount);
    static std::string GetRankAndPercentText(int32_t rank, int32_t count);
    // dungeonScore x 10000 + id in 64 bits; 0 (no record) for an id outside 0..9999.
    static int64_t GetDungeonScoreToRankScore(int32_t id, int32_t dungeonScore);
    // [dungeon id, dungeon score].
    static std::array<int64_t, 2> GetRankScoreToDungeonScore(int64_t rankScore);
    static std::string GetRankScoreText(RankType rankType, int64_t score);
    static std::string GetRankConditionName(RankConditionType conditionType, int32_t conditionValue);

    static std::string GetPurchasePriceName(int32_t productID);
    static std::string GetPurchasePriceName(BuyType type, int32_t value);
    static std::string GetPurchasePriceSpriteName(BuyType type);
    static std::string GetPurchaseName(int32_t count,
                                       std::string_view name); // "1,000 Gold"; 0 writes " Gold"
    static std::string GetCurrencyPurchaseName(CurrencyType type, int32_t count);
    static std::string GetOwnedItemCountText(int32_t count);
    static std::string GetPurchaseCountText(int32_t count);
    // The integer after the name's last blank ("Slot 3" is 3); -1 without a blank or an integer there.
    static int32_t NameToInt(std::string_view name);

    // ---- message boxes and pop-ups (UtilityBoxes.cpp) ----
    // Every shortcut does nothing when its panel cannot be shown.

    // The one way the game opens a message box: always afresh, with texts already looked up. OK and
    // Yes share onOk, No and Cancel share onCancel; onDeactive runs once when the box closes by any
    // button or the back key. Any callback may be empty.
    static void ShowMessageBox(std::string_view title, std::string_view message, MessageBoxType type,
                               engine::Callback<> onOk = {}, engine::Callback<> onCancel = {},
                               engine::Callback<> onDeactive = {});
    static void ShowMessageBoxCustom(std::string_view title, std::string_view message,
                                     std::string_view buttonMessage1, std::string_view buttonMessage2,
                                     engine::Callback<> onButton1, engine::Callback<> onButton2,
                                     engine::Callback<> onCancel);
    static void ShowConneting(); // hides itself after 10 s of game time
    static void HideConnecting();
    // The reward pop-up; callback runs when it closes. Without a text: "reward_popup_message_1".
    static void ShowRewardPopup(std::string_view text, int32_t soundIndex,
                                const std::vector<std::shared_ptr<ItemInfo>>& list,
                                engine::Callback<> callback);
    static void ShowRewardPopup(std::span<const std::shared_ptr<ItemInfo>> items);
    static void ShowRewardPopup(const std::vector<std::shared_ptr<ItemInfo>>& list,
                                engine::Callback<> callback);
    static void ShowRewardPopup(std::string_view text, const std::vector<std::shared_ptr<ItemInfo>>& list,
                                engine::Callback<> callback);
    static std::string GetRewardTextByGiftType(GiftRewardType type);
    static void ShowItemPopup(ItemType type, int32_t id, int32_t grade, int32_t count);
    static void ShowItemPopup(const std::shared_ptr<ItemInfo>& item);
    static void ShowPurchasePopupMessage(std::string_view title, std::string_view message, int32_t value,
                                         BuyType buyType, engine::Callback<> onOK);
    // The confirmation before a store purchase: stamina, packages and gold ask yes or no (Yes buys);
    // advert products and every other type buy at once.
    static void ShowProductBuyPopup(const ProductData* data, engine::Callback<> callback);
    // The box that names the field to clear before the picked one opens.
    static void ShowFieldErrorMessage(int32_t id);

    // ---- checks (UtilityChecks.cpp) ----

    // Whether the player holds price of the currency. With showMsg a refusal explains itself in one box
    // (the gold and cube boxes offer the store). None is never satisfied, nor is a negative price.
    static bool IsSatisfyCurrency(CurrencyType currencyType, int32_t price, bool showMsg);
    // Display length (2 per other-letter character such as Hangul, 1 for the rest) within the bounds,
    // and letters and digits only.
    static bool BasicStringCheck(std::string_view str, int32_t minLength, int32_t maxLength,
                                 bool showErrorMessage);
    // The hero name check: BasicStringCheck(2, 16) and no banned word, with a box on refusal.
    static bool CheckNameMessageBox(std::string_view name);
    // The coupon code in upper case with dashes between groups of four ("ABCD-EFGH-IJKL-MNOP"), read
    // from the letters and digits of the first 64 characters typed; the empty text (invalid) for fewer
    // than 12 of them or more than 16.
    static std::string CheckCoupon(std::string_view input);
    // Whether the player owns enough of each listed item (state/MaterialCheck.h).
    static bool CombinableCheck(ItemType itemType, std::span<const int32_t> ids,
                                std::span<const int32_t> counts);
    // The banned-word test of hero names (true: the name may be used). The start-up installs the game's
    // word list (BannedWord); without a filter every name that passes BasicStringCheck is allowed.
    using NameFilter = bool (*)(std::string_view name);
    static void SetNameFilter(NameFilter filter);

    // ---- lobby shortcuts (UtilityBoxes.cpp) ----

    // Opens a lobby tab and then runs the callback. Outside the lobby the tab waits in the player state
    // (GameInfo::lobbyTabType, onLobbyEnter) and the lobby is loaded; in the lobby the menu is told at
    // once, and tab None does nothing.
    static void SetLobbyMenuTab(UIMenuList::TabType tabType, engine::Callback<> callback);
    static void ResetLobbyTab();
    static void ShowPanelChamionMode();
    static void ShowPanelChallenge();
    static void ShowPanelCharacterStatus();
    static void ShowPanelReborn(); // the Character tab, nothing more
    static void ShowCashStore(ProductType openType);
    static void OpenMarketPage();

    // The scene switch as the lobby shortcuts see it: the target of the last switch, and the move to
    // the lobby. By default the active scene and a plain load of "Lobby"; the app flow installs its
    // own when it starts.
    struct LobbyRoute {
        engine::Function<std::string()> targetScene;
        engine::Callback<> moveLobby;
    };
    static LobbyRoute& lobbyRoute();
    // The app's own page in the device's store, which OpenMarketPage opens (a configuration value).
    static inline std::string marketPageUrl = "market://details?id=com.qorn.game";

    // ---- actor dressing, stats, order and scene helpers (UtilityScene.cpp) ----

    static bool ChangeActorAvatar(ClientActor* actor, int32_t avatarId, int32_t weaponId);
    static bool ChangeActorAvatar(ClientActor* actor, std::string_view avatarResource, WeaponType weaponType,
                                  std::string_view weaponResource);
    static bool ChangeActorWeapon(ClientActor* actor, int32_t weaponId);

    static CharacterStats GetWeaponStat(const WeaponInfo& info);
    static CharacterStats GetWeaponStat(WeaponType type, int32_t id, int32_t level, int32_t grade,
                                        int32_t enhance);
    static CharacterStats GetArmorStat(const ArmorInfo& info);
    // The sum of the type's level, grade and enhance rows; a row the tables lack adds nothing.
    static CharacterStats GetArmorStat(ArmorType type, int32_t level, int32_t grade, int32_t enhance);
    static CharacterStats GetAvatarStat(const AvatarInfo& info);
    static CharacterStats GetAvatarStat(int32_t id, int32_t level, int32_t grade, int32_t enhance);
    // A new avatar or weapon record at grade 10 with that row's maximum level and enhance, not owned;
    // null for other kinds and for a weapon id without a record.
    static std::shared_ptr<EquipmentInfo> GetMaxStatsInfo(ItemType type, int32_t id);
    // Grade: the copies spent to bring the item to its grade; 0 for no item and for other types.
    static int32_t GetRequireMaterialCountByUpgradeType(UpgradeType type, const EquipmentInfo* info);

    // Comparisons for sorting (negative puts the first first): higher tier first, then higher id. A
    // missing record sorts last.
    static int32_t SortWeapon(const WeaponData* w1, const WeaponData* w2);
    static int32_t SortAvatar(const AvatarData* a1, const AvatarData* a2);
    static int32_t SortWeapon(const WeaponInfo* w1, const WeaponInfo* w2);
    static int32_t SortAvatar(const AvatarInfo* a1, const AvatarInfo* a2);
    // 0 for two items of different kinds and for kinds other than weapon and avatar.
    static int32_t SortEqupment(const EquipmentInfo* e1, const EquipmentInfo* e2);

    // Button i is shown and set up with item i while there are items, and hidden after. Any range of
    // button pointers (each with gameObject() and Setup(item)) and any range of items serve: arrays,
    // lists or spans, as the item slot buttons of the screens hold them. A missing button is skipped.
    template <typename Buttons, typename Items>
    static void SetupItemButtons(const Buttons& buttons, const Items& items);

    static engine::GameObject* Search(engine::GameObject* target, std::string_view name);
    // As Search, but an inactive object is skipped with everything below it.
    static engine::GameObject* SearchExcludeInactive(engine::GameObject* target, std::string_view name);
    static void ChangeLayersRecursively(engine::GameObject* root, int32_t layer);
    static void ChangeLayersRecursively(engine::GameObject* root, std::string_view layerName);
    static void SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer);
    static void SetParent(engine::GameObject* parent, engine::GameObject* child, float scale,
                          bool changeLayer);
    static void SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer,
                          const glm::vec3& scale);
    // Enables the scroll view only when count cells of cellSize overflow it along its movement.
    static void UIScrollCheck(engine::UIScrollView* sv, float cellSize, int32_t count);

    // x from the up axis, y around it, in degrees.
    static glm::vec3 GetSphereVector(float yAxisAngle, float xAxisAngle, float radius);
    static glm::vec2 GetVector3ToVector2(const glm::vec3& vec); // (x, z)
    // 0 to 180 degrees, negative when d1 x d2 points against up.
    static float VectorAngle(const glm::vec3& d1, const glm::vec3& d2, const glm::vec3& up);
    static float VectorAngle(const glm::vec3& d1, const glm::vec3& d2);
    // Turns `vector` in the ground plane by minus the angle from `from` to `to`.
    static glm::vec3 GetVectorRotate2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& vector);
};

template <typename Buttons, typename Items>
void Utility::SetupItemButtons(const Buttons& buttons, const Items& items) {
    auto item = std::begin(items);
    const auto itemsEnd = std::end(items);
    for (const auto& button : buttons) {
        const bool used = item != itemsEnd;
        if (button) {
            button->gameObject().SetActive(used);
            if (used) {
                button->Setup(*item);
            }
        }
        if (used) {
            ++item;
        }
    }
}

} // namespace qorn
