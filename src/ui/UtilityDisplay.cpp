// Display keys, sprite names, names, descriptions and tiers of items, skills, products and places.
#include "ui/Utility.h"

#include "battle/Ability.h"
#include "battle/ClientActor.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "engine/core/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "foundation/ResourceSystem.h"
#include "state/GameInfo.h"
#include "state/ItemInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"
#include "ui/UtilityLookup.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qorn {

using UtilityLookup::LowerName;
using UtilityLookup::Text;
using UtilityLookup::TextFormat;

namespace {

// Joins prefix and number without padding: "skill_" and 7 give "skill_7". The id is not checked,
// so an unknown one still yields a well-formed name.
std::string Numbered(std::string_view prefix, int32_t id) {
    std::string out(prefix);
    out += std::to_string(id);
    return out;
}

// The same joined string, used as a text key and looked up.
std::string NumberedText(std::string_view prefix, int32_t id) {
    return Text(Numbered(prefix, id));
}

// The search resumes after the inserted text, so a replacement that contains the mark is not
// replaced again. The mark must not be empty, because an empty one matches at every position and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view mark, std::string_view with) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
}

// A value of an ability as its description shows it: "2" for a whole number, else up to two decimals
// without trailing zeros or a leading zero (".33").
std::string AbilityValueText(double value) {
    // Narrowing to float before the whole-number test absorbs tiny errors of double arithmetic:
    // 1.9999999999 becomes 2 and is shown as "2", not as a fraction.
    const float single = static_cast<float>(value);
    if (single == std::trunc(single)) {
        return engine::ToText(static_cast<int64_t>(single));
    }
    return engine::ToText(single, "#.##");
}

} // namespace

// ---- by item kind ----

std::string Utility::GetItemIcon(int32_t id, ItemType type) {
    // Weapons and avatars take the icon name from their data row, armour from its type, and most
    // other kinds from the id itself. Experience has one icon, so its id is ignored. An unlisted
    // kind gives an empty name, which SetIconTexture accepts.
    switch (type) {
    case ItemType::Weapon:
        return GetWeaponIcon(id);
    case ItemType::Armor:
        return GetArmorIcon(id);
    case ItemType::Avatar:
        return GetAvatarIcon(id);
    case ItemType::Combinable:
        return GetCombinableIcon(id);
    case ItemType::Consumable:
        return GetConsumableIcon(id);
    case ItemType::Currency:
        return GetCurrencyIcon(id);
    case ItemType::Ability:
        return GetAbilityItemIcon(id);
    case ItemType::Exp:
        return GetExpItemIcon();
    default:
        return {};
    }
}

std::string Utility::GetItemIcon(const ItemInfo* item) {
    return item ? GetItemIcon(item->GetItemId(), item->GetItemType()) : std::string();
}

// Experience has an icon but no case here, so its name comes back empty.
std::string Utility::GetItemName(ItemType type, int32_t id) {
    switch (type) {
    case ItemType::Weapon:
        return GetWeaponName(id);
    case ItemType::Armor:
        return GetArmorName(id);
    case ItemType::Avatar:
        return GetAvatarName(id);
    case ItemType::Combinable:
        return GetCombinableName(id);
    case ItemType::Consumable:
        return GetConsumableName(id);
    case ItemType::Currency:
        return GetCurrencyName(id);
    case ItemType::Ability:
        return GetAbilityItemName(id);
    default:
        return {};
    }
}

std::string Utility::GetItemName(const ItemInfo* item) {
    return item ? GetItemName(item->GetItemType(), item->GetItemId()) : std::string();
}

// Only avatars and weapons carry a tier. Other kinds give 0, the same value as an avatar or weapon
// whose id is unknown, so 0 does not tell the two apart.
int32_t Utility::GetItemTier(ItemType type, int32_t id) {
    switch (type) {
    case ItemType::Avatar:
        return GetAvatarTier(id);
    case ItemType::Weapon:
        return GetWeaponTier(id);
    default:
        return 0;
    }
}

int32_t Utility::GetItemTier(const ItemInfo* item) {
    return item ? GetItemTier(item->GetItemType(), item->GetItemId()) : 0;
}

// Names the kind of part, not the single item. An avatar of tier 3 uses the key "avatar_tier_3", a
// weapon combines its type with its tier, and armour uses its type alone. An unknown avatar id
// falls to tier 0 and so looks up "avatar_tier_0".
std::string Utility::GetPartsName(ItemType itemType, int32_t id) {
    switch (itemType) {
    case ItemType::Avatar:
        return Text("avatar_" + GetTierName(GetAvatarTier(id)));
    case ItemType::Armor:
        return Text(LowerName(GetArmorType(id)));
    case ItemType::Weapon:
        return Text(engine::Format("weapon_type_{0}_{1}", LowerName(GetWeaponType(id)),
                                   GetTierName(GetWeaponTier(id))));
    default:
        return {};
    }
}

std::string Utility::GetPartsName(const ItemInfo* item) {
    return item ? GetPartsName(item->GetItemType(), item->GetItemId()) : std::string();
}

glm::vec4 Utility::GetPartsColor(ItemType itemType, int32_t id, const glm::vec4& defaultColor) {
    // Kinds without a tier keep the caller's colour.
    if (itemType != ItemType::Avatar && itemType != ItemType::Weapon) {
        return defaultColor;
    }
    UISystem* ui = UISystem::instance();
    UIColorSetting* palette = ui ? ui->GetColorSetting() : nullptr;
    // Without a palette the result is opaque white, not defaultColor; the default applies only to
    // untiered kinds and, in the overload below, to a null item.
    return palette ? palette->GetTierColor(GetItemTier(itemType, id)) : glm::vec4(1.0f);
}

glm::vec4 Utility::GetPartsColor(const ItemInfo* item, const glm::vec4& defaultColor) {
    return item ? GetPartsColor(item->GetItemType(), item->GetItemId(), defaultColor) : defaultColor;
}

// Gives a key fragment such as "tier_2", not translated text; GetPartsName builds longer keys from
// it.
std::string Utility::GetTierName(int32_t tier) {
    return Numbered("tier_", tier);
}

// ---- weapons ----

std::string Utility::GetWeaponIcon(int32_t id) {
    WeaponDataPtr row = GameData::instance().GetWeaponData(id);
    return row ? row->resourceName : std::string();
}

std::string Utility::GetWeaponName(int32_t id) {
    // The row is read only to prove that the id exists, so an unknown weapon gives an empty string
    // instead of a lookup of a key built from a bad id. Avatar and consumable names below skip
    // this test.
    return GameData::instance().GetWeaponData(id) ? NumberedText("weapon_name_", id) : std::string();
}

std::string Utility::GetWeaponDesc(int32_t id) {
    return GameData::instance().GetWeaponData(id) ? NumberedText("weapon_desc_", id) : std::string();
}

int32_t Utility::GetWeaponTier(int32_t id) {
    WeaponDataPtr row = GameData::instance().GetWeaponData(id);
    return row ? row->tier : 0;
}

WeaponType Utility::GetWeaponType(int32_t id) {
    WeaponDataPtr row = GameData::instance().GetWeaponData(id);
    // None marks an unknown weapon; the matching armour method returns ArmorType::Max instead, so
    // the two need different tests.
    return row ? row->type : WeaponType::None;
}

std::array<WeaponType, 4> Utility::GetWeaponTypes() {
    // Copies the shared list into an array of exactly four. If kWeaponTypes changes length, this
    // stops compiling until the return type is changed too.
    return std::to_array(kWeaponTypes);
}

std::string Utility::GetWeaponTypeIcon(WeaponType type) {
    // This string is both a sprite name and a text key: GetWeaponTypeName looks up the same value.
    // Changing the format therefore affects the icon and the text together.
    return "weapon_type_" + LowerName(type);
}

std::string Utility::GetWeaponTypeName(WeaponType type) {
    return Text(GetWeaponTypeIcon(type));
}

std::string Utility::GetWeaponTypeString(WeaponType type) {
    return Text(engine::Format("weapon_type_{0}", LowerName(type)));
}

// ---- armour ----

std::string Utility::GetArmorIcon(int32_t id) {
    ArmorDataPtr row = GameData::instance().GetArmorData(id);
    // The id only leads to the type, so armour pieces of one type share an icon.
    return row ? GetArmorIcon(row->type) : std::string();
}

std::string Utility::GetArmorIcon(ArmorType type) {
    return engine::Format("armor_{0}", LowerName(type));
}

std::string Utility::GetArmorName(int32_t id) {
    ArmorDataPtr row = GameData::instance().GetArmorData(id);
    return row ? GetArmorName(row->type, row->resourceNumber) : std::string();
}

std::string Utility::GetArmorName(ArmorType type, int32_t resourceNumber) {
    // The key uses the resource number from the row, not the item id. With number 7 it ends in
    // "_name_7", and two ids with the same type and number share one name. Descriptions follow the
    // same pattern.
    return Text(engine::Format("armor_{0}_name_{1}", LowerName(type), resourceNumber));
}

std::string Utility::GetArmorDesc(int32_t id) {
    ArmorDataPtr row = GameData::instance().GetArmorData(id);
    return row ? GetArmorDesc(row->type, row->resourceNumber) : std::string();
}

std::string Utility::GetArmorDesc(ArmorType type, int32_t resourceNumber) {
    return Text(engine::Format("armor_{0}_desc_{1}", LowerName(type), resourceNumber));
}

ArmorType Utility::GetArmorType(int32_t id) {
    ArmorDataPtr row = GameData::instance().GetArmorData(id);
    // Max stands for an unknown id here, so test for it before using the result as a real type.
    return row ? row->type : ArmorType::Max;
}

int32_t Utility::GetArmorTier(int32_t) {
    // Armour has no tiers; the id is ignored and 0 matches what GetItemTier gives for armour.
    return 0;
}

std::string Utility::GetArmorTypeString(ArmorType type) {
    // The key is the lower-case type name with no prefix, the same key GetPartsName uses for
    // armour.
    return Text(LowerName(type));
}

// ---- avatars ----

std::string Utility::GetAvatarIcon(int32_t id) {
    AvatarDataPtr row = GameData::instance().GetAvatarData(id);
    return row ? row->resourceName : std::string();
}

std::string Utility::GetAvatarName(int32_t id) {
    return NumberedText("avatar_name_", id);
}

std::string Utility::GetAvatarDesc(int32_t id) {
    return NumberedText("avatar_desc_", id);
}

int32_t Utility::GetAvatarTier(int32_t id) {
    AvatarDataPtr row = GameData::instance().GetAvatarData(id);
    return row ? row->tier : 0;
}

std::string Utility::GetAvatarTypeString() {
    return Text("avatar");
}

// ---- combinables, consumables, currencies, ability items and experience ----

std::string Utility::GetCombinableIcon(int32_t id) {
    return Numbered("combinable_", id);
}

std::string Utility::GetCombinableName(int32_t id) {
    return NumberedText("combinable_name_", id);
}

std::string Utility::GetCombinableDesc(int32_t id) {
    return NumberedText("combinable_desc_", id);
}

std::string Utility::GetConsumableIcon(int32_t id) {
    return Numbered("consumable_", id);
}

std::string Utility::GetConsumableIcon(ConsumableType type) {
    ConsumableDataPtr row = GameData::instance().GetConsumableData(type);
    // Consumable icons are named by id, so the type is first resolved to its row. A type without a
    // row gives an empty name.
    return row ? GetConsumableIcon(row->id) : std::string();
}

int32_t Utility::GetConsumableId(ConsumableType type) {
    return GameData::instance().GetConsumableId(type);
}

std::string Utility::GetConsumableName(int32_t id) {
    return NumberedText("consumable_name_", id);
}

std::string Utility::GetConsumableDesc(int32_t id) {
    return NumberedText("consumable_desc_", id);
}

std::string Utility::GetCurrencyIcon(int32_t id) {
    return Numbered("currency_", id);
}

std::string Utility::GetCurrencyIcon(CurrencyType type) {
    // Converts the type to its id and reuses the id version, so both overloads give the same name.
    // The currency name works the same way.
    return GetCurrencyIcon(GetCurrencyIDFromType(type));
}

std::string Utility::GetCurrencyName(int32_t id) {
    return NumberedText("currency_name_", id);
}

std::string Utility::GetCurrencyName(CurrencyType type) {
    return GetCurrencyName(GetCurrencyIDFromType(type));
}

std::string Utility::GetCurrencyDesc(int32_t id) {
    return NumberedText("currency_desc_", id);
}

std::string Utility::GetAbilityItemIcon(int32_t id) {
    return Numbered("abilityitem_", id);
}

std::string Utility::GetAbilityItemName(int32_t id) {
    // The icon name doubles as the key of the displayed name: id 5 uses "abilityitem_5" for both.
    return Text(GetAbilityItemIcon(id));
}

// Builds the text in two passes: colour marks are replaced first, then the numbered placeholders
// are filled with the ability's values. Level and grade come from the arguments, else from the
// current player, else start at 1.
std::string Utility::GetAbilityItemDesc(int32_t id, int32_t level, int32_t grade, int32_t increaseLevel,
                                        int32_t increaseGrade) {
    constexpr std::string_view kRaised = "00FF00";
    constexpr std::string_view kPlain = "FFFFFF";
    std::string text = NumberedText("abilityitem_desc_", id);
    // The marks become hex colour codes, green for a part that is being raised and white
    // otherwise. "(All)" turns green when either increase is positive.
    ReplaceAll(text, "(Level)", increaseLevel > 0 ? kRaised : kPlain);
    ReplaceAll(text, "(Grade)", increaseGrade > 0 ? kRaised : kPlain);
    ReplaceAll(text, "(All)", increaseLevel > 0 || increaseGrade > 0 ? kRaised : kPlain);

    const ClientActor* player = GameInfo::currentPlayer.Get();
    std::unique_ptr<ClientActor> blank;
    // One positive argument is enough to ignore the player's own values, and the other is lifted
    // to at least 1: level 5 with grade 0 is shown as level 5, grade 1.
    if (level > 0 || grade > 0) {
        level = std::max(1, level);
        grade = std::max(1, grade);
    } else if (player) {
        level = player->GetAbilityLevel(id);
        grade = player->GetAbilityGrade(id);
    } else {
        // No hero on screen (a screen opened before the lobby made one): show the first step.
        level = 1;
        grade = 1;
    }
    if (!player) {
        // The values of an actor with nothing equipped: the abilities that read the actor read zeros.
        blank = std::make_unique<ClientActor>();
        player = blank.get();
    }
    const Battle::AbilityValues values =
        PassiveSkill::GetAbilityStats(*player, id, level, grade, increaseLevel, increaseGrade);
    // The strings are kept outside the loop so that they outlive the arguments made from them
    // until formatting is done.
    std::array<std::string, 3> texts;
    std::array<engine::FormatArg, 3> args{engine::FormatArg(""), engine::FormatArg(""),
                                          engine::FormatArg("")};
    // At most three values reach the text; further ones are dropped, so a description can use
    // placeholders 0 to 2.
    for (std::size_t i = 0; i < values.size() && i < texts.size(); ++i) {
        texts[i] = AbilityValueText(values[i]);
        args[i] = engine::FormatArg(texts[i]);
    }
    std::string out;
    // Passes only as many arguments as there are values: two values give a span of two, leaving
    // out the unused third slot.
    engine::FormatTo(out, text,
                     std::span<const engine::FormatArg>(args.data(), std::min(values.size(), args.size())));
    return out;
}

std::string Utility::GetExpItemIcon() {
    return "icon_exp_point";
}

// ---- skills, products, fields and dungeons ----

std::string Utility::GetSkillIcon(int32_t id) {
    return Numbered("skill_", id);
}

std::string Utility::GetSkillName(int32_t id) {
    return NumberedText("skill_name_", id);
}

std::string Utility::GetSkillDesc(int32_t id) {
    return NumberedText("skill_desc_", id);
}

std::string Utility::GetSkillDesc2(int32_t id) {
    // The second description lives under "skill_desc1_", so id 7 reads "skill_desc1_7". The digit
    // in the key differs from the one in the method name.
    return NumberedText("skill_desc1_", id);
}

std::string Utility::GetProductSpriteName(int32_t id) {
    return Numbered("product_", id);
}

std::string Utility::GetProductName(int32_t id) {
    // Same string as the sprite name, but looked up as a text key.
    return NumberedText("product_", id);
}

std::string Utility::GetProductDesc(int32_t id) {
    return NumberedText("product_desc_", id);
}

std::string Utility::GetProductRewardName(int32_t id) {
    return NumberedText("product_reward_", id);
}

std::string Utility::GetFieldBackgroundSpriteName(int32_t id) {
    return Numbered("field_", id);
}

std::string Utility::GetFieldName(int32_t id) {
    // Fields share one text, with the id filled in as its argument, so there is no key per field.
    return TextFormat("difficulty_level", id);
}

std::string Utility::GetDungeonName(int32_t id) {
    return NumberedText("dungeon_name_", id);
}

int32_t Utility::GetNextDungeonId(int32_t currentDungeonId) {
    return GameData::instance().GetNextDungeonId(currentDungeonId);
}

std::string Utility::GetArenaDepthName(int32_t depth) {
    // Shown as it is, without a text lookup, so it reads the same in every language: depth 3 gives
    // "BATTLE 3".
    return Numbered("BATTLE ", depth);
}

std::shared_ptr<const engine::Texture> Utility::GetIconTexture(std::string_view iconName) {
    // The icon name is appended to the folder unchanged, so "skill_7" loads
    // "Texture/Icon/skill_7".
    return ResourceSystem::Load<engine::Texture>("Texture/Icon/" + std::string(iconName));
}

namespace {

// The families of the icon names the display rules compute, by how the name starts, with the atlas
// glyph each falls back to.
constexpr std::pair<std::string_view, std::string_view> kIconFamilies[] = {
    {"skill_", "glyph_skill"},           {"abilityitem_", "glyph_ability"},
    {"combinable_", "glyph_combinable"}, {"consumable_", "glyph_consumable"},
    {"currency_", "glyph_currency"},     {"icon_", "glyph_currency"},
    {"product_", "glyph_product"},       {"armor_", "glyph_armor"},
    {"weapon_type_", "glyph_weapon"},    {"Sword_", "glyph_weapon"},
    {"OnehandSword_", "glyph_weapon"},   {"Axe_", "glyph_weapon"},
    {"Polearm_", "glyph_weapon"},        {"Avatar_", "glyph_avatar"},
    {"Champion_", "glyph_avatar"},       {"Monster_", "glyph_avatar"},
    {"Boss_", "glyph_avatar"},           {"field_", "glyph_field"},
};

} // namespace

// Picks a sprite in three steps: the icon's own sprite if the atlas has it, then the glyph of its
// family, then a general item glyph. A non-empty name therefore always gets a sprite name, even
// with no atlas loaded.
std::string Utility::GetIconSpriteName(std::string_view iconName) {
    if (iconName.empty())
        return {};
    const std::shared_ptr<const engine::UIAtlas> atlas = engine::UIAtlas::Find(kUiAtlas);
    if (atlas && atlas->Sprite(iconName))
        return std::string(iconName);
    // The first matching prefix wins and case counts. "icon_exp_point" matches "icon_" and gets
    // the currency glyph; a new, longer prefix that overlaps a shorter one has to be listed before
    // it.
    for (const auto& [prefix, glyph] : kIconFamilies)
        if (iconName.starts_with(prefix))
            return std::string(glyph);
    return "glyph_item";
}

void Utility::SetIconTexture(engine::UITexture& widget, std::string_view iconName) {
    // Texture and fallback are both set on each call, so a reused widget does not keep either from
    // its previous icon. An empty name clears the texture and sets an empty fallback name.
    widget.SetMainTexture(iconName.empty() ? nullptr : GetIconTexture(iconName));
    widget.SetFallbackSprite(kUiAtlas, GetIconSpriteName(iconName));
}

} // namespace qorn
