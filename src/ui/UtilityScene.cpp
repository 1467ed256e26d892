// Actor dressing, equipment stats and order, item button rows, and scene-object and vector helpers.
#include "ui/Utility.h"

#include "data/CharacterStats.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "foundation/GameHelper.h"
#include "state/ActorDressing.h"
#include "state/ItemInfo.h"
#include "state/MaterialCheck.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace qorn {

namespace {

// Higher tier first, then higher id; a missing record after every present one.
template <typename Record>
int32_t ByTierThenId(const Record* a, const Record* b) {
    // A lone null pointer always goes last: -1 when only b is missing, 1 when only a is, 0 when
    // both are. Past this check both pointers can be dereferenced.
    if (!a || !b) {
        return a ? -1 : (b ? 1 : 0);
    }
    // A negative result puts a in front. Tier 5 against tier 3 gives -1, whatever the ids; the id
    // decides only between equal tiers, so 0 means the same tier and the same id.
    if (a->tier != b->tier) {
        return a->tier > b->tier ? -1 : 1;
    }
    if (a->id != b->id) {
        return a->id > b->id ? -1 : 1;
    }
    return 0;
}

// An absent row adds nothing, so a sum built with this covers just the rows that were found and a
// failed lookup does not stop the others.
template <typename Row>
void AddStats(CharacterStats& sum, const std::shared_ptr<const Row>& row) {
    if (row) {
        sum += row->stats;
    }
}

} // namespace

// ---- actor dressing ----

bool Utility::ChangeActorAvatar(ClientActor* actor, int32_t avatarId, int32_t weaponId) {
    return ActorDressing::ChangeActorAvatar(actor, avatarId, weaponId);
}

bool Utility::ChangeActorAvatar(ClientActor* actor, std::string_view avatarResource, WeaponType weaponType,
                                std::string_view weaponResource) {
    return ActorDressing::ChangeActorAvatar(actor, avatarResource, weaponType, weaponResource);
}

bool Utility::ChangeActorWeapon(ClientActor* actor, int32_t weaponId) {
    return ActorDressing::ChangeActorWeapon(actor, weaponId);
}

// ---- stats and previews ----

CharacterStats Utility::GetWeaponStat(const WeaponInfo& info) {
    return GetWeaponStat(info.type, info.id, info.level, info.grade, info.enhance);
}

CharacterStats Utility::GetWeaponStat(WeaponType type, int32_t id, int32_t level, int32_t grade,
                                      int32_t enhance) {
    return GameData::instance().GetWeaponStats(type, id, level, grade, enhance);
}

CharacterStats Utility::GetArmorStat(const ArmorInfo& info) {
    return GetArmorStat(info.type, info.level, info.grade, info.enhance);
}

CharacterStats Utility::GetArmorStat(ArmorType type, int32_t level, int32_t grade, int32_t enhance) {
    const GameData& data = GameData::instance();
    // Armour has no per-item id in its stats: the sum is the level row, the grade row and the
    // enhance row of its type, each looked up separately. Weapons and avatars pass their id along
    // and leave the whole calculation to GameData.
    CharacterStats sum;
    AddStats(sum, data.GetArmorLevelData(type, level));
    AddStats(sum, data.GetArmorGradeData(type, grade));
    AddStats(sum, data.GetArmorEnhanceData(type, enhance));
    return sum;
}

CharacterStats Utility::GetAvatarStat(const AvatarInfo& info) {
    return GetAvatarStat(info.id, info.level, info.grade, info.enhance);
}

CharacterStats Utility::GetAvatarStat(int32_t id, int32_t level, int32_t grade, int32_t enhance) {
    return GameData::instance().GetAvatarStats(id, level, grade, enhance);
}

// Builds a new item that is not owned by anyone else, set to the limits of the grade 10 row. The
// result is null for an unknown weapon id and for types other than avatar and weapon, so callers
// must check it. An avatar id is not looked up here, because the avatar grade row is found by
// grade alone.
std::shared_ptr<EquipmentInfo> Utility::GetMaxStatsInfo(ItemType type, int32_t id) {
    constexpr int32_t kBestGrade = 10;
    const GameData& data = GameData::instance();
    std::shared_ptr<EquipmentInfo> info;
    EquipmentGradeDataPtr gradeRow;
    if (type == ItemType::Avatar) {
        gradeRow = data.GetAvatarGradeData(kBestGrade);
        info = std::make_shared<AvatarInfo>();
    } else if (type == ItemType::Weapon) {
        WeaponDataPtr weapon = data.GetWeaponData(id);
        if (!weapon) {
            return nullptr; // no kind to read the grade table of
        }
        gradeRow = data.GetWeaponGradeData(weapon->type, kBestGrade);
        auto weaponInfo = std::make_shared<WeaponInfo>();
        // The kind is filled in through the WeaponInfo pointer, before the object is handed over
        // to the more general EquipmentInfo pointer.
        weaponInfo->type = weapon->type;
        info = std::move(weaponInfo);
    } else {
        return nullptr;
    }
    // Without a grade row the item is still returned, not null, but its id, grade, level and
    // enhance keep the values it was constructed with.
    if (gradeRow) {
        info->id = id;
        info->grade = gradeRow->value;
        info->level = gradeRow->maxLevel;
        info->enhance = gradeRow->maxEnhance;
    }
    return info;
}

// Adds up what the earlier grade steps asked for. An item at grade 3 sums the rows of grades 0, 1
// and 2; its present grade is left out, and an item at grade 0 gives 0. Upgrade types other than
// Grade also give 0.
int32_t Utility::GetRequireMaterialCountByUpgradeType(UpgradeType type, const EquipmentInfo* info) {
    if (type != UpgradeType::Grade || !info) {
        return 0;
    }
    const GameData& data = GameData::instance();
    int32_t count = 0;
    for (int32_t grade = 0; grade < info->grade; ++grade) {
        if (EquipmentGradeDataPtr row = data.GetEquipmentGradeData(info, grade)) {
            // Only the first count of the requirement enters the total. A grade without a row is
            // skipped, so the loop goes on with the next one.
            count += row->upgradeRequirement.counts[0];
        }
    }
    return count;
}

// ---- order ----

int32_t Utility::SortWeapon(const WeaponData* w1, const WeaponData* w2) {
    return ByTierThenId(w1, w2);
}

int32_t Utility::SortAvatar(const AvatarData* a1, const AvatarData* a2) {
    return ByTierThenId(a1, a2);
}

// Ranks owned weapons by their records, not by their level, grade or enhance. A null item and an
// item whose id has no record both end up as a null record and so sort last.
int32_t Utility::SortWeapon(const WeaponInfo* w1, const WeaponInfo* w2) {
    const GameData& data = GameData::instance();
    WeaponDataPtr r1 = w1 ? data.GetWeaponData(w1->id) : nullptr;
    WeaponDataPtr r2 = w2 ? data.GetWeaponData(w2->id) : nullptr;
    // The record pointers select the WeaponData overload, so this does not call itself. r1 and r2
    // keep the records alive until the comparison is done.
    return SortWeapon(r1.get(), r2.get());
}

int32_t Utility::SortAvatar(const AvatarInfo* a1, const AvatarInfo* a2) {
    const GameData& data = GameData::instance();
    AvatarDataPtr r1 = a1 ? data.GetAvatarData(a1->id) : nullptr;
    AvatarDataPtr r2 = a2 ? data.GetAvatarData(a2->id) : nullptr;
    return SortAvatar(r1.get(), r2.get());
}

// Gives 0 for a null item or for two different item types, so it defines an order only within a
// list of one type. Unlike the comparisons it calls, it does not move null items to the end.
int32_t Utility::SortEqupment(const EquipmentInfo* e1, const EquipmentInfo* e2) {
    if (!e1 || !e2 || e1->GetItemType() != e2->GetItemType()) {
        return 0;
    }
    switch (e1->GetItemType()) {
    case ItemType::Avatar:
        // The casts rely on GetItemType telling the concrete class; the check above has made sure
        // that both items report the same type.
        return SortAvatar(static_cast<const AvatarInfo*>(e1), static_cast<const AvatarInfo*>(e2));
    case ItemType::Weapon:
        return SortWeapon(static_cast<const WeaponInfo*>(e1), static_cast<const WeaponInfo*>(e2));
    default:
        return 0;
    }
}

// ---- checks that live below ----

bool Utility::CombinableCheck(ItemType itemType, std::span<const int32_t> ids,
                              std::span<const int32_t> counts) {
    // The qorn:: qualifier is needed: without it the name would resolve to this member function
    // and not to the free function.
    return qorn::CombinableCheck(itemType, ids, counts);
}

// ---- scene objects ----

engine::GameObject* Utility::Search(engine::GameObject* target, std::string_view name) {
    return GameHelper::Search(target, name);
}

engine::GameObject* Utility::SearchExcludeInactive(engine::GameObject* target, std::string_view name) {
    // An inactive target ends the search before its own name is compared, so it is not returned
    // even when the name matches.
    if (!target || !target->activeInHierarchy()) {
        return nullptr;
    }
    if (target->name() == name) {
        return target;
    }
    return target->FindChild(name, false);
}

void Utility::ChangeLayersRecursively(engine::GameObject* root, int32_t layer) {
    if (root) {
        root->SetLayerRecursively(layer);
    }
}

void Utility::ChangeLayersRecursively(engine::GameObject* root, std::string_view layerName) {
    if (root) {
        root->SetLayerRecursively(layerName);
    }
}

void Utility::SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer) {
    SetParent(parent, child, changeLayer, glm::vec3(1.0f));
}

// The scale stands before the flag here but after it in the glm::vec3 overload. One number scales
// all three axes alike, so 2 becomes (2, 2, 2).
void Utility::SetParent(engine::GameObject* parent, engine::GameObject* child, float scale,
                        bool changeLayer) {
    SetParent(parent, child, changeLayer, glm::vec3(scale));
}

void Utility::SetParent(engine::GameObject* parent, engine::GameObject* child, bool changeLayer,
                        const glm::vec3& scale) {
    GameHelper::SetParent(parent, child, changeLayer, scale);
    // A widget made elsewhere and hung here draws in the panel above its new parent from now on.
    if (parent && child)
        engine::UIWidget::MarkParentAsChanged(*child);
}

// Turns scrolling on only while the cells overflow the view. With a view 400 long and cells of
// 100, four cells make 400 and scrolling is off; a fifth makes 500 and turns it on. cellSize is
// the cell's extent along the scroll direction. Call it again whenever the count changes, since
// the result is not kept up to date by itself.
void Utility::UIScrollCheck(engine::UIScrollView* sv, float cellSize, int32_t count) {
    if (!sv || !sv->panel()) {
        return;
    }
    const glm::vec2 view = sv->panel()->GetViewSize();
    const float content = static_cast<float>(count) * cellSize;
    switch (sv->movement) {
    case engine::UIScrollView::Movement::Vertical:
        sv->SetEnabled(view.y < content);
        break;
    case engine::UIScrollView::Movement::Horizontal:
        sv->SetEnabled(view.x < content);
        break;
    // Other movement kinds keep whatever enabled state the view already has.
    default:
        break;
    }
}

// ---- vectors ----

glm::vec3 Utility::GetSphereVector(float yAxisAngle, float xAxisAngle, float radius) {
    // Angles come in degrees. xAxisAngle is measured down from +Y and yAxisAngle turns around that
    // axis from +X towards +Z: angles of 0 and 0 give (0, radius, 0), an xAxisAngle of 90 alone
    // gives (radius, 0, 0), and 90 for both gives (0, 0, radius), apart from rounding.
    const float x = glm::radians(xAxisAngle);
    const float y = glm::radians(yAxisAngle);
    return {radius * std::sin(x) * std::cos(y), radius * std::cos(x), radius * std::sin(x) * std::sin(y)};
}

// Projects onto the ground plane: the height is dropped and z becomes the second component, so (1,
// 2, 3) turns into (1, 3).
glm::vec2 Utility::GetVector3ToVector2(const glm::vec3& vec) {
    return {vec.x, vec.z};
}

float Utility::VectorAngle(const glm::vec3& d1, const glm::vec3& d2, const glm::vec3& up) {
    return GameHelper::VectorAngle(d1, d2, up);
}

// Takes +Y as the up vector for callers that work on level ground.
float Utility::VectorAngle(const glm::vec3& d1, const glm::vec3& d2) {
    return VectorAngle(d1, d2, glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 Utility::GetVectorRotate2D(const glm::vec3& from, const glm::vec3& to, const glm::vec3& vector) {
    return GameHelper::GetVectorRotate2D(from, to, vector);
}

} // namespace qorn
