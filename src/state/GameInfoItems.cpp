// Owned items and currencies of the player state.
#include "state/GameInfo.h"

#include "data/Currency.h"
#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "meta/GameSave.h"
#include "meta/MissionSystem.h"
#include "meta/Rechargeable.h"
#include "state/CreateSystem.h"
#include "state/Saturating.h"

#include <algorithm>

namespace qorn {

namespace {

// Returns the first entry with this uid as the stored shared pointer itself, so writes through the
// result change the owned record. Null entries are skipped, and nullptr means no match.
template <typename List>
auto FindByUid(const List& list, int64_t uid) -> typename List::value_type {
    for (const auto& item : list) {
        if (item && item->uid == uid) {
            return item;
        }
    }
    return nullptr;
}

// Erases at most one entry, the first whose uid matches, and reports whether it found one. An
// unknown uid leaves the list as it was.
template <typename List>
bool RemoveByUid(List& list, int64_t uid) {
    auto it =
        std::find_if(list.begin(), list.end(), [uid](const auto& item) { return item && item->uid == uid; });
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

// Stacked items are expected to have one entry per id, since StackCount and SetCount look here
// before they append. Weapons and avatars can have several entries per id, so for them this only
// tells whether the design is owned.
template <typename List>
auto FindById(const List& list, int32_t id) -> typename List::value_type {
    for (const auto& item : list) {
        if (item && item->id == id) {
            return item;
        }
    }
    return nullptr;
}

// The copy of a design id with the smallest uid (the first in list order among equal uids).
template <typename List>
auto MainCopy(const List& list, int32_t id) -> typename List::value_type {
    // Starts as a null pointer, which is also the result when no entry has this id.
    typename List::value_type main;
    for (const auto& item : list) {
        if (item && item->id == id && (!main || item->uid < main->uid)) {
            main = item;
        }
    }
    return main;
}

// Takes the first entry in list order whose uid differs from the main copy's, not the one with the
// next smallest uid. With uids 7, 3, 9 the main copy is 3 and the result is 7.
template <typename List>
auto SubCopy(const List& list, int32_t id) -> typename List::value_type {
    auto main = MainCopy(list, id);
    if (!main) {
        return nullptr;
    }
    for (const auto& item : list) {
        if (item && item->id == id && item->uid != main->uid) {
            return item;
        }
    }
    return nullptr;
}

// Counts the copies beside the main one: uids 7, 3, 9 give 2. Zero has two meanings, design not
// owned or only the main copy owned, and TotalCount has to tell them apart.
template <typename List>
int32_t SubCount(const List& list, int32_t id) {
    auto main = MainCopy(list, id);
    if (!main) {
        return 0;
    }
    int32_t count = 0;
    for (const auto& item : list) {
        if (item && item->id == id && item->uid != main->uid) {
            ++count;
        }
    }
    return count;
}

template <typename List>
int32_t TotalCount(const List& list, int32_t id) {
    // A positive sub count implies a main copy, hence the plus one. At zero the main copy is
    // looked up separately to choose between 1 and 0.
    int32_t sub = SubCount(list, id);
    if (sub > 0) {
        return sub + 1;
    }
    return MainCopy(list, id) ? 1 : 0;
}

// Stamina has no place in this lookup: the callers branch off to Rechargeable before they get
// here.
CurrencyInfoPtr FindCurrency(CurrencyType type) {
    for (const CurrencyInfoPtr& currency : GameInfo::currencyList) {
        if (currency && currency->type == type) {
            return currency;
        }
    }
    return nullptr;
}

// Adds to the stack with the same id, or appends a new record built by create. The caller's object
// is never stored, so later changes to the stack do not show up in the item that was passed in.
template <typename Info, typename List>
void StackCount(List& list, const std::shared_ptr<Info>& item,
                std::shared_ptr<Info> (*create)(int32_t, int32_t)) {
    if (!item) {
        return;
    }
    if (auto owned = FindById(list, item->id)) {
        owned->count = SaturatingAdd(owned->count, item->count);
        return;
    }
    list.push_back(create(item->id, item->count));
}

// Overwrites where StackCount adds: with 5 owned and 3 given the stack ends at 3, not 8. A count
// of 0 is stored as it is and the entry stays in the list, so code that tests ownership has to
// look at the count, not just at the entry.
template <typename Info, typename List>
void SetCount(List& list, const std::shared_ptr<Info>& item,
              std::shared_ptr<Info> (*create)(int32_t, int32_t)) {
    if (!item) {
        return;
    }
    if (auto owned = FindById(list, item->id)) {
        owned->count = item->count;
        return;
    }
    list.push_back(create(item->id, item->count));
}

} // namespace

// ---- grants ----

void GameInfo::IncreaseItem(const ItemInfoPtr& item) {
    if (!item) {
        return;
    }
    // static_pointer_cast makes no runtime check, so the type reported by GetItemType must match
    // the real class of the object.
    switch (item->GetItemType()) {
    case ItemType::Weapon:
        IncreaseWeapon(std::static_pointer_cast<WeaponInfo>(item));
        break;
    case ItemType::Armor:
        IncreaseArmor(std::static_pointer_cast<ArmorInfo>(item));
        break;
    case ItemType::Avatar:
        IncreaseAvatar(std::static_pointer_cast<AvatarInfo>(item));
        break;
    case ItemType::Combinable:
        IncreaseCombinable(std::static_pointer_cast<CombinableInfo>(item));
        break;
    case ItemType::Consumable:
        IncreaseConsumable(std::static_pointer_cast<ConsumableInfo>(item));
        break;
    case ItemType::Currency:
        IncreaseCurrency(std::static_pointer_cast<CurrencyInfo>(item));
        break;
    case ItemType::Ability:
        IncreaseAbility(std::static_pointer_cast<AbilityInfo>(item));
        break;
    default: // exp rewards never reach the player state
        break;
    }
}

// Null entries are harmless here because IncreaseItem returns early on them.
void GameInfo::IncreaseItemList(const std::vector<ItemInfoPtr>& list) {
    for (const ItemInfoPtr& item : list) {
        IncreaseItem(item);
    }
}

void GameInfo::IncreaseWeapon(const WeaponInfoPtr& weapon) {
    if (!weapon) {
        return;
    }
    // A weapon linked to an ability also brings that ability, but only if the player does not have
    // it yet, so further copies of the weapon leave the existing ability untouched.
    if (AbilityDataPtr ability = GameData::instance().GetAbilityDataFromWeaponID(weapon->id)) {
        if (!GetAbilityInfo(ability->id)) {
            IncreaseAbility(CreateSystem::CreateAbility(ability->id, 0, 1, 1));
        }
    }
    // Must run before the push_back: afterwards the lookup would find the weapon just added and
    // the flag would never be set.
    if (!FindById(*weaponList, weapon->id)) {
        newWeapon = true;
    }
    // Stores the caller's pointer, not a copy, so the list and the caller share one record. The
    // uid is not checked for duplicates here; UpdateWeapon does that before it calls this method.
    weaponList->push_back(weapon);
}

// Follows the same steps as IncreaseWeapon, with the ability looked up by avatar id.
void GameInfo::IncreaseAvatar(const AvatarInfoPtr& avatar) {
    if (!avatar) {
        return;
    }
    if (AbilityDataPtr ability = GameData::instance().GetAbilityDataFromAvatarID(avatar->id)) {
        if (!GetAbilityInfo(ability->id)) {
            IncreaseAbility(CreateSystem::CreateAbility(ability->id, 0, 1, 1));
        }
    }
    // As with weapons, the first-copy test only works before the avatar is in the list.
    if (!FindById(*avatarList, avatar->id)) {
        newAvatar = true;
    }
    avatarList->push_back(avatar);
}

// Armor brings no ability and raises no new-item flag, so a grant is just an append of the
// caller's pointer.
void GameInfo::IncreaseArmor(const ArmorInfoPtr& armor) {
    if (armor) {
        armorList->push_back(armor);
    }
}

void GameInfo::IncreaseCombinable(const CombinableInfoPtr& combinable) {
    StackCount(*combinableList, combinable, &CreateSystem::CreateCombinable);
}

void GameInfo::IncreaseConsumable(const ConsumableInfoPtr& consumable) {
    StackCount(*consumableList, consumable, &CreateSystem::CreateConsumable);
}

void GameInfo::IncreaseCurrency(const CurrencyInfoPtr& currency) {
    if (!currency) {
        return;
    }
    // The stamina amount is held by Rechargeable, not by currencyList. Each method here that reads
    // or changes a currency amount needs this branch, or a second, unrelated stamina balance would
    // appear in the list.
    if (currency->type == CurrencyType::Stamina) {
        Rechargeable::Instance().IncreaseValue(currency->value);
        return;
    }
    // Remembers which type was really credited. A new record gets its type from CreateCurrency, by
    // item id, and the mission check below has to follow that stored type.
    CurrencyType type = currency->type;
    if (CurrencyInfoPtr owned = FindCurrency(currency->type)) {
        owned->value = SaturatingAdd(owned->value, currency->value);
    } else {
        CurrencyInfoPtr copy = CreateSystem::CreateCurrency(currency->id, currency->value);
        type = copy->type;
        currencyList.push_back(std::move(copy));
    }
    // The mission receives the amount of this grant, not the new balance: 3 tickets added to 10
    // report 3.
    if (type == CurrencyType::AdvancedTicket) {
        MissionSystem::Instance().IncreaseValue(CompleteType::AddAdvancedTicketCount, currency->value);
    }
}

void GameInfo::IncreaseCurrency(CurrencyType type, int32_t value) {
    auto currency = CreateSystem::CreateCurrency(CurrencyItemId(type), value);
    // The record is created from an item id, while the other overload selects the balance by type,
    // so the requested type is set explicitly before the call.
    currency->type = type;
    IncreaseCurrency(currency);
}

// Entries are applied one after another, so two entries with the same id add up in one stack.
void GameInfo::IncreaseCombinableList(const std::vector<CombinableInfoPtr>& list) {
    for (const auto& item : list) {
        IncreaseCombinable(item);
    }
}

void GameInfo::IncreaseConsumableList(const std::vector<ConsumableInfoPtr>& list) {
    for (const auto& item : list) {
        IncreaseConsumable(item);
    }
}

void GameInfo::IncreaseCurrencyList(const std::vector<CurrencyInfoPtr>& list) {
    for (const auto& item : list) {
        IncreaseCurrency(item);
    }
}

// ---- costs and removals ----

void GameInfo::DecreaseCurrency(CurrencyType type, int32_t value) {
    if (type == CurrencyType::Stamina) {
        Rechargeable::Instance().DecreaseValue(value);
        return;
    }
    if (CurrencyInfoPtr owned = FindCurrency(type)) {
        // Negating INT32_MIN would overflow, so INT32_MAX is subtracted in that case. The outer
        // max stops the balance at zero: 5 owned minus 8 leaves 0, and the caller is not told
        // about the shortfall. Code that needs the full price has to compare with GetCurrencyCount
        // first.
        owned->value = std::max(SaturatingAdd(owned->value, value == INT32_MIN ? INT32_MAX : -value), 0);
    }
}

void GameInfo::DecreaseCurrency(const CurrencyInfoPtr& currency) {
    if (currency) {
        DecreaseCurrency(currency->type, currency->value);
    }
}

// Each cost is taken on its own with no check of the whole list, so one currency can be charged
// although another falls short.
void GameInfo::DecreaseCurrencyList(const std::vector<CurrencyInfoPtr>& list) {
    for (const auto& item : list) {
        DecreaseCurrency(item);
    }
}

void GameInfo::DecreaseCombinable(int32_t id, int32_t count) {
    auto it = std::find_if(combinableList->begin(), combinableList->end(),
                           [id](const CombinableInfoPtr& item) { return item && item->id == id; });
    if (it == combinableList->end()) {
        return;
    }
    // An emptied stack is erased rather than kept at 0. With 3 owned, taking 2 leaves 1, while
    // taking 3 or 5 removes the entry. The iterator is invalid after the erase, so nothing may use
    // it afterwards.
    if ((*it)->count <= count) {
        combinableList->erase(it);
    } else {
        (*it)->count -= count;
    }
}

// Takes exactly one unit; an id that is not owned is ignored without a result.
void GameInfo::DecreaseConsumable(int32_t id) {
    auto it = std::find_if(consumableList->begin(), consumableList->end(),
                           [id](const ConsumableInfoPtr& item) { return item && item->id == id; });
    if (it == consumableList->end()) {
        return;
    }
    // The last unit removes the whole entry, so the list does not collect stacks of 0 through use.
    if ((*it)->count <= 1) {
        consumableList->erase(it);
    } else {
        --(*it)->count;
    }
}

// An id that appears twice in the list costs two units.
void GameInfo::DecreaseConsumableList(const std::vector<int32_t>& ids) {
    for (int32_t id : ids) {
        DecreaseConsumable(id);
    }
}

// Matches by uid, so the argument need not be the stored object. Unlike the overload with a count,
// this can remove the main copy.
void GameInfo::DecreaseWeapon(const WeaponInfoPtr& weapon) {
    if (weapon) {
        RemoveByUid(*weaponList, weapon->uid);
    }
}

void GameInfo::DecreaseAvatar(const AvatarInfoPtr& avatar) {
    if (avatar) {
        RemoveByUid(*avatarList, avatar->uid);
    }
}

// Removes up to count sub copies and leaves the main copy alone. With uids 3, 7, 9 and a count of
// 5, it removes 7 and 9, then finds no sub copy and stops; the caller is not told that fewer were
// removed.
void GameInfo::DecreaseWeapon(int32_t id, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Looked up again in each round, because the previous copy has just left the list.
        WeaponInfoPtr sub = GetSubWeapon(id);
        if (!sub) {
            break;
        }
        // Remove this very record: a sub copy may share its uid with the main one.
        weaponList->erase(std::find(weaponList->begin(), weaponList->end(), sub));
    }
}

void GameInfo::DecreaseAvatar(int32_t id, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        AvatarInfoPtr sub = GetSubAvatar(id);
        if (!sub) {
            break;
        }
        // The search compares pointers, and sub was taken from this same list, so it finds an
        // entry. That matters because erasing end() is undefined behaviour.
        avatarList->erase(std::find(avatarList->begin(), avatarList->end(), sub));
    }
}

// Removes the entry whatever its role, so the main copy can go too; the copy with the next
// smallest uid then becomes the main one.
void GameInfo::RemoveWeapon(int64_t uid) {
    RemoveByUid(*weaponList, uid);
}
void GameInfo::RemoveWeapon(const WeaponInfoPtr& weapon) {
    if (weapon) {
        RemoveWeapon(weapon->uid);
    }
}
void GameInfo::RemoveArmor(int64_t uid) {
    RemoveByUid(*armorList, uid);
}
void GameInfo::RemoveArmor(const ArmorInfoPtr& armor) {
    if (armor) {
        RemoveArmor(armor->uid);
    }
}
void GameInfo::RemoveAvatar(int64_t uid) {
    RemoveByUid(*avatarList, uid);
}
void GameInfo::RemoveAvatar(const AvatarInfoPtr& avatar) {
    if (avatar) {
        RemoveAvatar(avatar->uid);
    }
}

// ---- queries ----

int32_t GameInfo::GetCurrencyCount(CurrencyType type) {
    if (type == CurrencyType::Stamina) {
        return Rechargeable::Instance().currentTotalCount();
    }
    // A currency without a record reads the same as one with a balance of 0.
    CurrencyInfoPtr owned = FindCurrency(type);
    return owned ? owned->value : 0;
}

int32_t GameInfo::GetCurrencyCount(int32_t id) {
    // Goes through the overload by type, so an id that maps to stamina is also answered by
    // Rechargeable.
    return GetCurrencyCount(CurrencyOfItemId(id));
}

// Hands out the live record, so changing its count changes the owned stack.
CombinableInfoPtr GameInfo::FindCombinable(int32_t id) {
    return FindById(*combinableList, id);
}
ConsumableInfoPtr GameInfo::FindConsumable(int32_t id) {
    return FindById(*consumableList, id);
}

int32_t GameInfo::GetCombinableCount(int32_t id) {
    CombinableInfoPtr owned = FindCombinable(id);
    return owned ? owned->count : 0;
}

int32_t GameInfo::GetConsumableCount(int32_t id) {
    ConsumableInfoPtr owned = FindConsumable(id);
    return owned ? owned->count : 0;
}

// Resolves the type to an item id through the data table; a type without a row counts as 0 owned.
int32_t GameInfo::GetConsumableCount(ConsumableType type) {
    ConsumableDataPtr row = GameData::instance().GetConsumableData(type);
    return row ? GetConsumableCount(row->id) : 0;
}

// The main copy is not stored anywhere but worked out on each call, so the answer can change
// whenever a weapon is added or removed.
WeaponInfoPtr GameInfo::GetMainWeapon(int32_t id) {
    return MainCopy(*weaponList, id);
}
AvatarInfoPtr GameInfo::GetMainAvatar(int32_t id) {
    return MainCopy(*avatarList, id);
}
WeaponInfoPtr GameInfo::GetSubWeapon(int32_t id) {
    return SubCopy(*weaponList, id);
}
AvatarInfoPtr GameInfo::GetSubAvatar(int32_t id) {
    return SubCopy(*avatarList, id);
}
int32_t GameInfo::GetSubWeaponCount(int32_t id) {
    return SubCount(*weaponList, id);
}
int32_t GameInfo::GetSubAvatarCount(int32_t id) {
    return SubCount(*avatarList, id);
}

// Only avatars and weapons are split into main and sub copies; other types, armor included, give
// 0.
int32_t GameInfo::GetSubEquipmentCount(ItemType type, int32_t id) {
    switch (type) {
    case ItemType::Avatar:
        return GetSubAvatarCount(id);
    case ItemType::Weapon:
        return GetSubWeaponCount(id);
    default:
        return 0;
    }
}

int32_t GameInfo::GetTotalWeaponCount(int32_t id) {
    return TotalCount(*weaponList, id);
}
int32_t GameInfo::GetTotalAvatarCount(int32_t id) {
    return TotalCount(*avatarList, id);
}

// Armor has no main copy, so each entry with this id is simply counted, without going through
// TotalCount.
int32_t GameInfo::GetTotalArmorCount(int32_t id) {
    return static_cast<int32_t>(std::count_if(armorList->begin(), armorList->end(),
                                              [id](const ArmorInfoPtr& a) { return a && a->id == id; }));
}

bool GameInfo::IsExistItem(const ItemInfoPtr& item) {
    if (!item) {
        return false;
    }
    // Equipment is matched by uid, so owning another copy of the same design is not enough. Stacks
    // and currencies are matched by id or type and need an amount above zero.
    switch (item->GetItemType()) {
    case ItemType::Weapon:
        return IsExistWeapon(std::static_pointer_cast<WeaponInfo>(item));
    case ItemType::Armor:
        return IsExistArmor(std::static_pointer_cast<ArmorInfo>(item));
    case ItemType::Avatar:
        return IsExistAvatar(std::static_pointer_cast<AvatarInfo>(item));
    case ItemType::Combinable:
        return IsExistCombinable(std::static_pointer_cast<CombinableInfo>(item));
    case ItemType::Consumable:
        return IsExistConsumable(std::static_pointer_cast<ConsumableInfo>(item));
    case ItemType::Currency:
        return IsExistCurrency(std::static_pointer_cast<CurrencyInfo>(item));
    default:
        return false;
    }
}

bool GameInfo::IsExistWeapon(const WeaponInfoPtr& weapon) {
    return weapon && FindByUid(*weaponList, weapon->uid) != nullptr;
}
bool GameInfo::IsExistArmor(const ArmorInfoPtr& armor) {
    return armor && FindByUid(*armorList, armor->uid) != nullptr;
}
bool GameInfo::IsExistAvatar(const AvatarInfoPtr& avatar) {
    return avatar && FindByUid(*avatarList, avatar->uid) != nullptr;
}
// Tests the count and not the entry, because UpdateCombinable can leave a stack of 0 in the list.
bool GameInfo::IsExistCombinable(const CombinableInfoPtr& combinable) {
    return combinable && GetCombinableCount(combinable->id) > 0;
}
bool GameInfo::IsExistConsumable(const ConsumableInfoPtr& consumable) {
    return consumable && GetConsumableCount(consumable->id) > 0;
}
bool GameInfo::IsExistCurrency(const CurrencyInfoPtr& currency) {
    return currency && GetCurrencyCount(currency->type) > 0;
}

// ---- setting values ----

void GameInfo::UpdateItem(const ItemInfoPtr& item) {
    if (!item) {
        return;
    }
    // Same dispatch and same cast rule as IncreaseItem, but the given values replace the owned
    // ones instead of being added.
    switch (item->GetItemType()) {
    case ItemType::Weapon:
        UpdateWeapon(std::static_pointer_cast<WeaponInfo>(item));
        break;
    case ItemType::Armor:
        UpdateArmor(std::static_pointer_cast<ArmorInfo>(item));
        break;
    case ItemType::Avatar:
        UpdateAvatar(std::static_pointer_cast<AvatarInfo>(item));
        break;
    case ItemType::Combinable:
        UpdateCombinable(std::static_pointer_cast<CombinableInfo>(item));
        break;
    case ItemType::Consumable:
        UpdateConsumable(std::static_pointer_cast<ConsumableInfo>(item));
        break;
    case ItemType::Currency:
        UpdateCurrency(std::static_pointer_cast<CurrencyInfo>(item));
        break;
    case ItemType::Ability:
        UpdateAbility(std::static_pointer_cast<AbilityInfo>(item));
        break;
    default:
        break;
    }
}

void GameInfo::UpdateItemList(const std::vector<ItemInfoPtr>& list) {
    for (const ItemInfoPtr& item : list) {
        UpdateItem(item);
    }
}

namespace {
// Copies grade, level and enhance onto the owned record with the same uid and leaves its other
// fields alone. The record stays the same object, so pointers to it held elsewhere see the new
// values. False means the uid is unknown and nothing changed, which the callers take as the cue to
// add the item.
template <typename Info>
bool CopyUpgrades(const std::vector<std::shared_ptr<Info>>& list, const Info& given) {
    auto owned = FindByUid(list, given.uid);
    if (!owned) {
        return false;
    }
    owned->grade = given.grade;
    owned->level = given.level;
    owned->enhance = given.enhance;
    return true;
}
} // namespace

void GameInfo::UpdateWeapon(const WeaponInfoPtr& weapon) {
    // An unknown uid goes through IncreaseWeapon, so the weapon also gets the ability grant and
    // the newWeapon check.
    if (weapon && !CopyUpgrades(*weaponList, *weapon)) {
        IncreaseWeapon(weapon);
    }
}

void GameInfo::UpdateArmor(const ArmorInfoPtr& armor) {
    if (armor && !CopyUpgrades(*armorList, *armor)) {
        IncreaseArmor(armor);
    }
}

// Works like UpdateWeapon: a known uid only takes over the upgrades, an unknown one counts as a
// new avatar.
void GameInfo::UpdateAvatar(const AvatarInfoPtr& avatar) {
    if (avatar && !CopyUpgrades(*avatarList, *avatar)) {
        IncreaseAvatar(avatar);
    }
}

void GameInfo::UpdateCombinable(const CombinableInfoPtr& combinable) {
    SetCount(*combinableList, combinable, &CreateSystem::CreateCombinable);
}

void GameInfo::UpdateConsumable(const ConsumableInfoPtr& consumable) {
    SetCount(*consumableList, consumable, &CreateSystem::CreateConsumable);
}

void GameInfo::UpdateConsumable(ConsumableType type, int32_t count) {
    ConsumableDataPtr row = GameData::instance().GetConsumableData(type);
    if (!row) {
        return;
    }
    // Wrapping the count in a temporary record reuses the overwrite rule of SetCount; the
    // temporary itself is not stored.
    UpdateConsumable(CreateSystem::CreateConsumable(row->id, count));
}

void GameInfo::UpdateCurrency(const CurrencyInfoPtr& currency) {
    if (!currency) {
        return;
    }
    if (currency->type == CurrencyType::Stamina) {
        Rechargeable::Instance().UpdateValue(currency->value);
        return;
    }
    // Only the amount is replaced. No mission progress is reported, in contrast to
    // IncreaseCurrency.
    if (CurrencyInfoPtr owned = FindCurrency(currency->type)) {
        owned->value = currency->value;
        return;
    }
    currencyList.push_back(CreateSystem::CreateCurrency(currency->id, currency->value));
}

// When an id appears twice, the later entry wins, since each one overwrites the count.
void GameInfo::UpdateCombinableList(const std::vector<CombinableInfoPtr>& list) {
    for (const auto& item : list) {
        UpdateCombinable(item);
    }
}

void GameInfo::UpdateConsumableList(const std::vector<ConsumableInfoPtr>& list) {
    for (const auto& item : list) {
        UpdateConsumable(item);
    }
}

void GameInfo::UpdateCurrencyList(const std::vector<CurrencyInfoPtr>& list) {
    for (const auto& item : list) {
        UpdateCurrency(item);
    }
}

// Saves and then announces the change. The update methods above do not call this themselves, so a
// caller can apply several changes and finish with a single save and one pair of events.
void GameInfo::UpdateItemBroadCast() {
    GameSave::Save(false, [] {});
    engine::EventBus::Global().Broadcast<>("UpdateItem");
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
}

} // namespace qorn
