/*
 * Turns the saved account into JSON text and back, with constant tables that pair each key with
 * the member it fills. A load works on a scratch copy: it is filled straight from the text or,
 * failing that, from a parsed tree, and only a completely read copy is moved into the live
 * account. A save stamps the time, then walks the same tables in order. Lists and records are
 * shared by pointer with the rest of the game, so most steps change the objects in place rather
 * than swap them. Both readers must treat absent sections alike, which is why each section empties
 * its own lists when handed no data.
 */
#include "meta/AccountData.h"

#include "data/JsonFields.h"
#include "state/GameInfo.h"

namespace qorn::Common {

namespace {

using JsonFields::Field;
using JsonFields::kLenientDate;
using JsonFields::kOmitWhenEmpty;
using JsonFields::kReplace;

// Each object's keys, in the order they are written.
constexpr auto kTopFields =
    std::tuple{Field<AccountContent>("tutorialClear", &AccountContent::tutorialClear),
               Field<AccountContent>("userID", &AccountContent::userID),
               Field<AccountContent>("userName", &AccountContent::userName),
               Field<AccountContent>("level", &AccountContent::level),
               Field<AccountContent>("exp", &AccountContent::exp),
               Field<AccountContent>("dungeonId", &AccountContent::dungeonId),
               Field<AccountContent>("acquireTicketCount", &AccountContent::acquireTicketCount),
               Field<AccountContent>("serialNumberCount", &AccountContent::serialNumberCount),
               Field<AccountContent>("billingCount", &AccountContent::billingCount),
               Field<AccountContent>("lastSaveTime", &AccountContent::lastSaveTime)};

// The key is the name in saved documents and the member pointer says where the value lives.
// Renaming a key cuts the field off from values already saved under the old name.
constexpr auto kCurrencyFields =
    std::tuple{Field<Currency>("coin", &Currency::coin), Field<Currency>("cash", &Currency::cash),
               Field<Currency>("point", &Currency::point), Field<Currency>("ap", &Currency::ap)};
constexpr auto kRechargeFields =
    std::tuple{Field<RechargeData>("expandCount", &RechargeData::expandCount),
               Field<RechargeData>("nextChargeTimeString", &RechargeData::nextChargeTimeString),
               Field<RechargeData>("maxChargeTimeString", &RechargeData::maxChargeTimeString)};
// An empty armour list is not written at all, so a missing key has to load as an empty list.
// EquipSlots::LoadFromJsonData clears the list first for that reason; every other list with this
// flag needs the same.
constexpr auto kEquipSlotFields =
    std::tuple{Field<EquipSlots>("equipWeaponUID", &EquipSlots::equipWeaponUID),
               Field<EquipSlots>("equipAvatarUID", &EquipSlots::equipAvatarUID),
               Field<EquipSlots>("equipArmorUIDList", &EquipSlots::equipArmorUIDList, kOmitWhenEmpty)};
constexpr auto kItemInventoryFields =
    std::tuple{Field<ItemInventory>("weaponList", &ItemInventory::weaponList, kOmitWhenEmpty),
               Field<ItemInventory>("armorList", &ItemInventory::armorList, kOmitWhenEmpty),
               Field<ItemInventory>("avatarList", &ItemInventory::avatarList, kOmitWhenEmpty),
               Field<ItemInventory>("combinableList", &ItemInventory::combinableList, kOmitWhenEmpty),
               Field<ItemInventory>("consumableList", &ItemInventory::consumableList, kOmitWhenEmpty),
               Field<ItemInventory>("abilityList", &ItemInventory::abilityList, kOmitWhenEmpty)};
constexpr auto kRankRecordFields =
    std::tuple{Field<RankRecordInventory>("rankKeyAreaRecord", &RankRecordInventory::rankKeyAreaRecord),
               Field<RankRecordInventory>("rankKeyChallenge", &RankRecordInventory::rankKeyChallenge),
               Field<RankRecordInventory>("rankKeyChampionMode", &RankRecordInventory::rankKeyChampionMode)};
constexpr auto kMissionFields = std::tuple{
    Field<MissionInventory>("lastUpdateTime", &MissionInventory::lastUpdateTime),
    Field<MissionInventory>("missionList", &MissionInventory::missionList, kOmitWhenEmpty),
    Field<MissionInventory>("achievementList", &MissionInventory::achievementList, kOmitWhenEmpty)};
constexpr auto kDungeonClearFields = std::tuple{
    Field<DungeonClearInventory>("challengeClearInfo", &DungeonClearInventory::challengeClearInfo),
    Field<DungeonClearInventory>("championModeInfo", &DungeonClearInventory::championModeInfo),
    Field<DungeonClearInventory>("dungeonClearList", &DungeonClearInventory::dungeonClearList,
                                 kOmitWhenEmpty),
    Field<DungeonClearInventory>("fieldRewardList", &DungeonClearInventory::fieldRewardList, kOmitWhenEmpty)};
// The list itself carries no omit flag. The flag sits on the section's entry in kSections instead,
// so the whole object disappears when there are no records.
constexpr auto kAdvertisementFields = std::tuple{
    Field<AdvertisementInvnetory>("advertisementSaveList", &AdvertisementInvnetory::advertisementSaveList)};
constexpr auto kProductFields = std::tuple{
    Field<ProductInventory>("weeklyFlatEndTime", &ProductInventory::weeklyFlatEndTime),
    Field<ProductInventory>("monthFlatEndTime", &ProductInventory::monthFlatEndTime),
    Field<ProductInventory>("productInfoList", &ProductInventory::productInfoList, kOmitWhenEmpty)};
constexpr auto kFreeRewardFields =
    std::tuple{Field<FreeRewardInventory>("infoList", &FreeRewardInventory::infoList, kOmitWhenEmpty),
               Field<FreeRewardInventory>("currentPhase", &FreeRewardInventory::currentPhase),
               Field<FreeRewardInventory>("endTime", &FreeRewardInventory::endTime)};
// The two records are read by replacement, and RewardInventory::Adopt therefore moves their
// pointers. The reset time is the one date in these tables read leniently; a bad "endTime" in the
// free rewards makes the load fail.
constexpr auto kRewardFields =
    std::tuple{Field<RewardInventory>("pushRewardInfo1", &RewardInventory::pushRewardInfo1, kReplace),
               Field<RewardInventory>("pushRewardInfo2", &RewardInventory::pushRewardInfo2, kReplace),
               Field<RewardInventory>("currentRewardIndex", &RewardInventory::currentRewardIndex),
               Field<RewardInventory>("nextResetTime", &RewardInventory::nextResetTime, kLenientDate)};

// The document's sections, after its top fields and "geoip", in the order they are written; each is read
// and written by its table.
template <typename Section, typename Fields>
struct SectionOf {
    std::string_view key;
    // A pointer to member, so one table serves the live account and any scratch copy alike.
    Section AccountContent::*member;
    const Fields* fields;
    // Looked at only when writing, in WriteSectionText, and applied to the section as a whole; the
    // flags of single fields are in the field table.
    unsigned flags;
};

// Deduces both types from its arguments, so the entries below need not spell them out. It keeps
// the address of `fields`, so the table passed in must be a constant that lives as long as the
// program, not a temporary.
template <typename Section, typename Fields>
constexpr SectionOf<Section, Fields> SectionAt(std::string_view key, Section AccountContent::*member,
                                               const Fields& fields, unsigned flags = JsonFields::kPlain) {
    return {key, member, &fields, flags};
}

// The position here fixes both the order in the document and the section's bit in AnySection. A
// new section also has to be added to ForEachSection, ScratchCopy and Adopt, or it would miss
// publishing, isolation or the takeover.
constexpr auto kSections = std::tuple{
    SectionAt("currency", &AccountContent::currency, kCurrencyFields),
    SectionAt("rechargeData", &AccountContent::rechargeData, kRechargeFields),
    SectionAt("equipSlot", &AccountContent::equipSlot, kEquipSlotFields),
    SectionAt("itemInventory", &AccountContent::itemInventory, kItemInventoryFields),
    SectionAt("rankRecordInventory", &AccountContent::rankRecordInventory, kRankRecordFields),
    SectionAt("missionInventory", &AccountContent::missionInventory, kMissionFields),
    SectionAt("dungeonClearInventory", &AccountContent::dungeonClearInventory, kDungeonClearFields),
    // Left out while it holds no records.
    SectionAt("advertisementInvnetory", &AccountContent::advertisementInvnetory, kAdvertisementFields,
              kOmitWhenEmpty),
    SectionAt("productInventory", &AccountContent::productInventory, kProductFields),
    SectionAt("freeRewardInventory", &AccountContent::freeRewardInventory, kFreeRewardFields),
    SectionAt("rewardInventory", &AccountContent::rewardInventory, kRewardFields)};

// With a null pointer nothing is touched, so plain values keep what they had: if the account holds
// 50 coins and the document has no "currency", the scratch copy still says 50 and so does the
// account afterwards. Callers that own lists empty them before calling this.
template <typename Section, typename Fields>
void ReadSection(const Json* json, Section& section, const Fields& fields) {
    if (json) {
        JsonFields::ReadFields(*json, section, fields);
    }
}

// The pointer leads into `object` and is good only while that object lives unchanged. Null means
// the key is absent; a key that is present with a JSON null gives a non-null pointer.
const Json* Member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Hands the section its object, or null when the key is absent, and puts the section's key around
// an error, so that a bad "coin" is reported as lying within "currency".
template <typename Section>
void ReadSectionAt(const Json& document, std::string_view key, Section& section) {
    try {
        section.LoadFromJsonData(Member(document, key));
    } catch (const JsonReadError& error) {
        throw error.Within(key);
    }
}

// Calls `visit(section, bit)` with each section and a bit of its own, in order, until one answers true;
// answers whether one did.
template <typename Visit>
bool AnySection(Visit visit) {
    // The index sequence gives each section its own bit: "currency" at index 0 gets 1, "equipSlot"
    // at index 2 gets 4, "rewardInventory" at index 10 gets 1024. The fold over || stops at the
    // first visit that answers true. With 64 bits there is room for 64 sections.
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (visit(std::get<I>(kSections), uint64_t{1} << I) || ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(kSections)>>{});
}

// Reads the value of member `key` into its section when `key` names one, and answers whether it does. The
// section is read as absent first (its lists emptied), as the tree reader reads it, then takes the keys
// the text holds.
bool ReadSectionText(JsonFields::TextReader& in, std::string_view key, AccountContent& content,
                     uint64_t& seen) {
    return AnySection([&](const auto& section, uint64_t bit) {
        if (key != section.key) {
            return false;
        }
        // A section key that comes twice is left to the tree. Reading it again here would mix the
        // two objects, because plain values of the first would survive where the second lacks
        // them.
        if (seen & bit) {
            in.LeaveToTree();
        }
        // Marks the section as read, so the closing pass of ReadDocumentText does not empty it
        // again.
        seen |= bit;
        auto& held = content.*section.member;
        // Must come before the fields are read: it clears the lists, and after the read it would
        // throw away what was just loaded. For sections without lists it does nothing.
        held.LoadFromJsonData(nullptr);
        JsonFields::ReadFieldsText(in, held, *section.fields);
        return true;
    });
}

// Writes one section through the same field table that reads it. Emptiness is worked out over all
// its fields, but leaves the section out only if its entry carries the flag; an empty
// "productInventory" is still written.
template <typename Section>
void WriteSectionText(JsonFields::TextWriter& out, const AccountContent& content, const Section& section) {
    const auto& held = content.*section.member;
    const bool empty =
        std::apply([&](const auto&... field) { return (JsonFields::IsEmpty(held.*field.member) && ...); },
                   *section.fields);
    if ((section.flags & kOmitWhenEmpty) && empty) {
        return;
    }
    out.Key(section.key);
    JsonFields::WriteFieldsText(out, held, *section.fields);
}

// A scratch copy's own list and record objects.
template <typename Record>
void Fresh(SharedRecordList<Record>& list) {
    list = MakeRecordList<Record>();
}
// Replaces a pointer copied from the live account by one to a copy of the record, so that reading
// into the scratch cannot reach the live record. A null pointer becomes a default record, which
// lets later code dereference it unchecked.
template <typename Record>
void Detach(std::shared_ptr<Record>& record) {
    record = record ? std::make_shared<Record>(*record) : std::make_shared<Record>();
}
// Taking a scratch copy over: the held object keeps its identity and gets the scratch's content.
template <typename Object>
void Take(std::shared_ptr<Object>& held, std::shared_ptr<Object>& scratch) {
    // Whoever else holds this pointer sees the new content, because the object is assigned to and
    // not exchanged. The scratch pointer is dereferenced unchecked, so it must hold an object; its
    // content is spent afterwards.
    if (!held) {
        held = std::make_shared<Object>();
    }
    *held = std::move(*scratch);
}

} // namespace

// There is no list to empty, so an absent section leaves all four amounts as they were.
void Currency::LoadFromJsonData(const Json* json) {
    ReadSection(json, *this, kCurrencyFields);
}

// Builds the object from the same table as WriteSectionText, so the tree form and the text form
// hold the same keys. WriteJsonText does not pass through here.
Json Currency::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kCurrencyFields);
}

void RechargeData::LoadToDefault() {
    expandCount = 0;
    nextChargeTimeString.clear();
    maxChargeTimeString.clear();
}

void RechargeData::LoadFromJsonData(const Json* json) {
    ReadSection(json, *this, kRechargeFields);
}

Json RechargeData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kRechargeFields);
}

void EquipSlots::LoadToDefault() {
    // The empty value is -1 and not 0, so a zeroed field would not count as an empty slot.
    equipWeaponUID = kEmptyUID;
    equipAvatarUID = kEmptyUID;
    equipArmorUIDList.clear();
}

void EquipSlots::LoadFromJsonData(const Json* json) {
    // Needed even when the section is present: a save without armour leaves the key out, and the
    // earlier uids would otherwise stay.
    equipArmorUIDList.clear();
    ReadSection(json, *this, kEquipSlotFields);
}

Json EquipSlots::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kEquipSlotFields);
}

// Empties the lists through their pointers, so every holder of these lists sees them empty. On the
// live account this takes effect at once; a load calls it on a scratch copy.
void ItemInventory::LoadToDefault() {
    weaponList->clear();
    armorList->clear();
    avatarList->clear();
    combinableList->clear();
    consumableList->clear();
    abilityList->clear();
}

void ItemInventory::LoadFromJsonData(const Json* json) {
    LoadToDefault();
    ReadSection(json, *this, kItemInventoryFields);
}

Json ItemInventory::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kItemInventoryFields);
}

// Starts with new empty lists and does not copy the old records: every field here is a list, and a
// load empties them all before reading.
ItemInventory ItemInventory::ScratchCopy() const {
    ItemInventory scratch;
    return scratch;
}

// Each live list stays the same object and receives the scratch's records. A new list in this
// section needs its own line here, or its loaded records would be dropped with the scratch.
void ItemInventory::Adopt(ItemInventory& scratch) {
    Take(weaponList, scratch.weaponList);
    Take(armorList, scratch.armorList);
    Take(avatarList, scratch.avatarList);
    Take(combinableList, scratch.combinableList);
    Take(consumableList, scratch.consumableList);
    Take(abilityList, scratch.abilityList);
}

void RankRecordInventory::LoadToDefault() {
    *rankKeyAreaRecord = RankRecordData{};
    *rankKeyChallenge = RankRecordData{};
    *rankKeyChampionMode = RankRecordData{};
}

// Clears nothing beforehand, so the records keep their content when the section is absent.
// ScratchCopy has to carry that content over for this to hold.
void RankRecordInventory::LoadFromJsonData(const Json* json) {
    ReadSection(json, *this, kRankRecordFields);
}

Json RankRecordInventory::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kRankRecordFields);
}

RankRecordInventory RankRecordInventory::ScratchCopy() const {
    // This copy still shares the three records with the live section; each must be detached before
    // anything is read into it.
    RankRecordInventory scratch = *this;
    Detach(scratch.rankKeyAreaRecord);
    Detach(scratch.rankKeyChallenge);
    Detach(scratch.rankKeyChampionMode);
    return scratch;
}

void RankRecordInventory::Adopt(RankRecordInventory& scratch) {
    Take(rankKeyAreaRecord, scratch.rankKeyAreaRecord);
    Take(rankKeyChallenge, scratch.rankKeyChallenge);
    Take(rankKeyChampionMode, scratch.rankKeyChampionMode);
}

void MissionInventory::LoadToDefault() {
    lastUpdateTime.clear();
    missionList->clear();
    achievementList->clear();
}

// Only the lists are emptied. The update time keeps its value when the section is absent, unlike
// in LoadToDefault.
void MissionInventory::LoadFromJsonData(const Json* json) {
    missionList->clear();
    achievementList->clear();
    ReadSection(json, *this, kMissionFields);
}

Json MissionInventory::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kMissionFields);
}

MissionInventory MissionInventory::ScratchCopy() const {
    MissionInventory scratch;
    // Carried over because a load leaves it alone when the document lacks the section. The lists
    // can start empty, since a load clears them anyway.
    scratch.lastUpdateTime = lastUpdateTime;
    return scratch;
}

void MissionInventory::Adopt(MissionInventory& scratch) {
    lastUpdateTime = std::move(scratch.lastUpdateTime);
    Take(missionList, scratch.missionList);
    Take(achievementList, scratch.achievementList);
}

void DungeonClearInventory::LoadToDefault() {
    challengeClearInfo->Clear();
    championModeInfo->Clear();
    dungeonClearList->clear();
    fieldRewardList->clear();
}

// The two lists are emptied but the challenge and champion records are not, so an absent section
// loses the former and keeps the latter.
void DungeonClearInventory::LoadFromJsonData(const Json* json) {
    dungeonClearList->clear();
    fieldRewardList->clear();
    ReadSection(json, *this, kDungeonClearFields);
}

Json DungeonClearInventory::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kDungeonClearFields);
}

DungeonClearInventory DungeonClearInventory::ScratchCopy() const {
    DungeonClearInventory scratch;
    // The live pointers are taken first and detached below, which copies the record contents. The
    // two lists come new and empty from the default member values.
    scratch.challengeClearInfo = challengeClearInfo;
    scratch.championModeInfo = championModeInfo;
    Detach(scratch.challengeClearInfo);
    Detach(scratch.championModeInfo);
    return scratch;
}

void DungeonClearInventory::Adopt(DungeonClearInventory& scratch) {
    Take(challengeClearInfo, scratch.challengeClearInfo);
    Take(championModeInfo, scratch.championModeInfo);
    Take(dungeonClearList, scratch.dungeonClearList);
    Take(fieldRewardList, scratch.fieldRewardList);
}

void AdvertisementInvnetory::LoadToDefault() {
    advertisementSaveList->clear();
}

void AdvertisementInvnetory::LoadFromJsonData(const Json* json) {
    advertisementSaveList->clear();
    ReadSection(json, *this, kAdvertisementFields);
}

// Answers nothing for a missing list as well as for an empty one, the tree form's counterpart of
// the omit flag that WriteSectionText obeys.
std::optional<Json> AdvertisementInvnetory::SaveToJsonData() const {
    if (!advertisementSaveList || advertisementSaveList->empty()) {
        return std::nullopt;
    }
    return JsonFields::WriteFields(*this, kAdvertisementFields);
}

// The section holds only its list, which a load empties before reading, so a default object with a
// list of its own is enough.
AdvertisementInvnetory AdvertisementInvnetory::ScratchCopy() const {
    return {};
}

void AdvertisementInvnetory::Adopt(AdvertisementInvnetory& scratch) {
    Take(advertisementSaveList, scratch.advertisementSaveList);
}

void ProductInventory::LoadToDefault() {
    weeklyFlatEndTime.clear();
    monthFlatEndTime.clear();
    productInfoList->clear();
}

// The two end times are not cleared here; they keep their values when the section is absent, which
// is why ScratchCopy takes them along.
void ProductInventory::LoadFromJsonData(const Json* json) {
    productInfoList->clear();
    ReadSection(json, *this, kProductFields);
}

Json ProductInventory::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kProductFields);
}

ProductInventory ProductInventory::ScratchCopy() const {
    ProductInventory scratch;
    scratch.weeklyFlatEndTime = weeklyFlatEndTime;
    scratch.monthFlatEndTime = monthFlatEndTime;
    return scratch;
}

void ProductInventory::Adopt(ProductInventory& scratch) {
    weeklyFlatEndTime = std::move(scratch.weeklyFlatEndTime);
    monthFlatEndTime = std::move(scratch.monthFlatEndTime);
    Take(productInfoList, scratch.productInfoList);
}

void FreeRewardInventory::LoadToDefault() {
    infoList->clear();
    currentPhase = 0;
    endTime = kMinDateTime;
}

void FreeRewardInventory::LoadFromJsonData(const Json* json) {
    infoList->clear();
    ReadSection(json, *this, kFreeRewardFields);
}

Json FreeRewardInventory::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kFreeRewardFields);
}

// The phase and end time are copied so that a document without this section leaves them unchanged.
// Left at their defaults, they would overwrite the live values in Adopt.
FreeRewardInventory FreeRewardInventory::ScratchCopy() const {
    FreeRewardInventory scratch;
    scratch.currentPhase = currentPhase;
    scratch.endTime = endTime;
    return scratch;
}

void FreeRewardInventory::Adopt(FreeRewardInventory& scratch) {
    Take(infoList, scratch.infoList);
    currentPhase = scratch.currentPhase;
    endTime = scratch.endTime;
}

void RewardInventory::LoadToDefault() {
    pushRewardInfo1->Clear();
    pushRewardInfo2->Clear();
    currentRewardIndex = 0;
    nextResetTime = kMinDateTime;
}

void RewardInventory::LoadFromJsonData(const Json* json) {
    ReadSection(json, *this, kRewardFields);
}

Json RewardInventory::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kRewardFields);
}

RewardInventory RewardInventory::ScratchCopy() const {
    // A full copy, since LoadFromJsonData clears nothing and absent values must remain. Both
    // records are then detached from the live ones.
    RewardInventory scratch = *this;
    Detach(scratch.pushRewardInfo1);
    Detach(scratch.pushRewardInfo2);
    return scratch;
}

void RewardInventory::Adopt(RewardInventory& scratch) {
    // A record read from the document is a new one; one the document left out stays as it was.
    pushRewardInfo1 = std::move(scratch.pushRewardInfo1);
    // The pointer itself moves, unlike in Take, so code that kept the old record goes on seeing
    // the old one. The scratch is left with null pointers.
    pushRewardInfo2 = std::move(scratch.pushRewardInfo2);
    currentRewardIndex = scratch.currentRewardIndex;
    nextResetTime = scratch.nextResetTime;
}

AccountContent AccountContent::ScratchCopy() const {
    // The scalars copy as they are; every shared list and record is made anew.
    AccountContent scratch = *this;
    // A null pointer in the live account becomes a default object, so ReadDocument and
    // ReadDocumentText can use `geoip` unchecked.
    scratch.geoip = std::make_shared<GeoIP>(geoip ? *geoip : GeoIP{});
    // Assigning a section here exchanges the scratch's pointers only; the live lists they pointed
    // to are not touched. Currency, recharge data and equipment slots hold plain values, so the
    // copy above already separates them.
    scratch.itemInventory = itemInventory.ScratchCopy();
    scratch.rankRecordInventory = rankRecordInventory.ScratchCopy();
    scratch.missionInventory = missionInventory.ScratchCopy();
    scratch.dungeonClearInventory = dungeonClearInventory.ScratchCopy();
    scratch.advertisementInvnetory = advertisementInvnetory.ScratchCopy();
    scratch.productInventory = productInventory.ScratchCopy();
    scratch.freeRewardInventory = freeRewardInventory.ScratchCopy();
    scratch.rewardInventory = rewardInventory.ScratchCopy();
    return scratch;
}

// Runs only after the whole document has been read, so no reading error can stop it halfway. Every
// member is listed by hand: one added to the class but not here would be read and then lost. The
// scratch is spent afterwards.
void AccountContent::Adopt(AccountContent& scratch) {
    tutorialClear = scratch.tutorialClear;
    userID = scratch.userID;
    userName = std::move(scratch.userName);
    level = scratch.level;
    exp = scratch.exp;
    dungeonId = scratch.dungeonId;
    acquireTicketCount = scratch.acquireTicketCount;
    serialNumberCount = scratch.serialNumberCount;
    billingCount = scratch.billingCount;
    lastSaveTime = scratch.lastSaveTime;
    Take(geoip, scratch.geoip);
    currency = scratch.currency;
    rechargeData = std::move(scratch.rechargeData);
    equipSlot = std::move(scratch.equipSlot);
    itemInventory.Adopt(scratch.itemInventory);
    rankRecordInventory.Adopt(scratch.rankRecordInventory);
    missionInventory.Adopt(scratch.missionInventory);
    dungeonClearInventory.Adopt(scratch.dungeonClearInventory);
    advertisementInvnetory.Adopt(scratch.advertisementInvnetory);
    productInventory.Adopt(scratch.productInventory);
    freeRewardInventory.Adopt(scratch.freeRewardInventory);
    rewardInventory.Adopt(scratch.rewardInventory);
}

void AccountContent::ReadDocument(const Json& document) {
    JsonFields::ReadFields(document, *this, kTopFields);
    try {
        // An absent "geoip" is passed as a JSON null, whereas an absent section is passed as a
        // null pointer.
        geoip->LoadFromJsonData(Member(document, "geoip") ? *Member(document, "geoip") : Json());
    } catch (const JsonReadError& error) {
        throw error.Within("geoip");
    }
    // Reads the sections in the order of kSections and stops at the first unreadable one. Call it
    // on a scratch copy, since the sections before the fault have already been changed by then.
    std::apply(
        [&](const auto&... section) { (ReadSectionAt(document, section.key, this->*section.member), ...); },
        kSections);
}

// Takes the keys in whatever order the text has them, trying the top fields, then "geoip", then
// the sections. Like ReadDocument it may throw halfway, so it too belongs on a scratch copy.
void AccountContent::ReadDocumentText(JsonFields::TextReader& in) {
    uint64_t seenTop = 0, seenSections = 0;
    bool seenGeoip = false;
    JsonFields::ReadMembersText(in, [&](std::string_view key) {
        if (JsonFields::ReadMemberText(in, key, *this, kTopFields, seenTop)) {
            return true;
        }
        if (key == "geoip") {
            // The exchange sets the flag and gives its earlier value: false for the first "geoip",
            // true for a second, which goes to the tree.
            if (std::exchange(seenGeoip, true)) {
                in.LeaveToTree();
            }
            geoip->LoadFromJsonData(in.Value());
            return true;
        }
        return ReadSectionText(in, key, *this, seenSections);
    });
    // A section the document leaves out is read as absent all the same: its lists are emptied.
    AnySection([&](const auto& section, uint64_t bit) {
        // With "currency" and "rechargeData" read, the seen bits are 1 + 2 = 3; "equipSlot" has
        // bit 4, and 3 & 4 is 0, so it is loaded as absent.
        if ((seenSections & bit) == 0) {
            (this->*section.member).LoadFromJsonData(nullptr);
        }
        // Answering false keeps AnySection going, so every section is checked.
        return false;
    });
}

bool AccountData::LoadFromJsonText(const std::string& json_text) {
    // Straight from the text first. Whatever that leaves to the tree (anything unusual, any fault) is read
    // again from the start by the tree below, which accepts or refuses it as it always has.
    try {
        AccountContent scratch = ScratchCopy();
        scratch.lastSaveTime = kMinDateTime; // an absent stamp counts as the minimum
        JsonFields::TextReader in(json_text);
        // Anything but an object goes to the tree, which names the fault in its error.
        if (in.cursor.Peek() != '{') {
            in.LeaveToTree();
        }
        scratch.ReadDocumentText(in);
        // Text left over after the closing brace is not accepted here; the tree parser decides on
        // it.
        if (!in.cursor.AtEnd()) {
            in.LeaveToTree();
        }
        // Only a strictly older document is refused: with 12:00 held, one of 11:59 answers false
        // and one of 12:00 is taken. Nothing has been adopted yet, so the account is unchanged.
        if (lastSaveTime > scratch.lastSaveTime) {
            return false;
        }
        Adopt(scratch);
        return true;
    } catch (const JsonFields::NotPlainText&) {
    } catch (const std::exception&) {
    }
    // Reached only when the direct read threw. Its scratch copy is gone and the account untouched,
    // so this starts again from the same state.
    Json document = ParseJson(json_text);
    if (!document.is_object()) {
        // Deciphered garbage can parse as a bare number or text: only an object is an account.
        throw JsonReadError({}, "(document)", std::string("an object, not ") + document.type_name());
    }
    // The stamp is read ahead of everything else, so an older document answers false here even if
    // other values in it are unreadable. A document without a stamp counts as the minimum and
    // passes only while the account also holds the minimum.
    DateTime saved = kMinDateTime;
    if (const Json* stamp = Member(document, "lastSaveTime")) {
        try {
            JsonFields::ReadValue(*stamp, saved, JsonFields::kPlain);
        } catch (const JsonReadError& error) {
            throw error.Within("lastSaveTime");
        }
    }
    if (lastSaveTime > saved) {
        return false;
    }
    AccountContent scratch = ScratchCopy();
    // ReadDocument need not find a stamp, and the copy still carries the held one, which would
    // wrongly survive the load.
    scratch.lastSaveTime = saved;
    scratch.ReadDocument(document);
    Adopt(scratch);
    return true;
}

std::string AccountData::SaveToJsonText() {
    // Set before writing so that the text carries the new stamp. The account holds it too, and
    // later loads are measured against it.
    lastSaveTime = LocalNow();
    return WriteJsonText();
}

std::string AccountData::WriteJsonText() const {
    // Text that is not UTF-8 (a name cut mid-character) is replaced rather than failing the save.
    std::string text;
    // Room for 131072 bytes up front saves repeated regrowth while writing; it is no limit, as the
    // string still grows beyond it.
    text.reserve(128 * 1024);
    JsonFields::TextWriter out(text);
    const AccountContent& content = *this;
    out.BeginObject();
    JsonFields::WriteMembersText(out, content, kTopFields);
    out.Key("geoip");
    // A null pointer is written as a default object, so the key is always present.
    out.Value(geoip ? geoip->SaveToJsonData() : GeoIP{}.SaveToJsonData());
    std::apply([&](const auto&... section) { (WriteSectionText(out, content, section), ...); }, kSections);
    out.EndObject();
    return text;
}

void AccountData::LoadToDefault() {
    tutorialClear = false;
    userID = 0;
    userName.clear();
    level = exp = dungeonId = acquireTicketCount = serialNumberCount = billingCount = 0;
    // With the minimum held, no document counts as older, so the next load is not refused for its
    // age.
    lastSaveTime = kMinDateTime;
    ForEachSection([](auto& section) { section.LoadToDefault(); });
}

// The published pointers lead to the sections inside this object, so they hold only while it
// lives. Scratch copies are never published, as nothing calls Init on their sections.
void AccountData::Init() {
    ForEachSection([](auto& section) { section.Init(); });
}

void AccountData::UnInit() {
    ForEachSection([](auto& section) { section.UnInit(); });
}

void AccountData::ResetInfo() {
    // The sections are unpublished first, so each Instance is already null while the player state
    // is being reset.
    UnInit();
    GameInfo::ResetInfo();
}

} // namespace qorn::Common
