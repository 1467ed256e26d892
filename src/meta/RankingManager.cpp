/*
 * Keeps ranked player entries grouped by ranking type and answers lookups on them. A group holds
 * the same entry objects in a map by user ID and in a list sorted by score, so a change made
 * through one is seen through the other. Changes to scores end in RefreshRank, which sorts the
 * list and numbers it again. RankingManager finds the group for a type and passes the player's own
 * score on to it.
 */
#include "meta/RankingManager.h"

#include "data/JsonFields.h"

#include <algorithm>

namespace qorn {

namespace {

using JsonFields::Field;

constexpr auto kRankListFields = std::tuple{
    Field<RankListData>("userID", &RankListData::userID), Field<RankListData>("name", &RankListData::name),
    Field<RankListData>("level", &RankListData::level), Field<RankListData>("score", &RankListData::score)};
constexpr auto kRankFields =
    std::tuple{Field<RankData>("type", &RankData::type), Field<RankData>("rank", &RankData::rank),
               Field<RankData>("count", &RankData::count), Field<RankData>("score", &RankData::score)};

} // namespace

void RankListData::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kRankListFields);
}

Json RankListData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kRankListFields);
}

void RankData::LoadFromJsonData(const Json& json) {
    JsonFields::ReadFields(json, *this, kRankFields);
}

Json RankData::SaveToJsonData() const {
    return JsonFields::WriteFields(*this, kRankFields);
}

void RankItemGroupImpl::UnInit() {
    rank_item_list_.clear();
    rank_item_dict_.clear();
}

std::shared_ptr<RankItem> RankItemGroupImpl::GetRankItemByIndex(int32_t index) const {
    // The sign is tested first because a negative index would turn into a huge one in the cast.
    if (index < 0 || static_cast<std::size_t>(index) >= rank_item_list_.size()) {
        return nullptr;
    }
    return rank_item_list_[static_cast<std::size_t>(index)];
}

std::shared_ptr<RankItem> RankItemGroupImpl::GetRankItemByUserID(int32_t user_id) const {
    // The player's own entry is tried first, since it may exist outside the map.
    if (my_rank_item_ && my_rank_item_->user_id_ == user_id) {
        return my_rank_item_;
    }
    auto found = rank_item_dict_.find(user_id);
    return found != rank_item_dict_.end() ? found->second : nullptr;
}

void RankItemGroupImpl::UpdateMyRankData(int32_t user_id, const std::string& name, int32_t score,
                                         int32_t rank) {
    auto found = rank_item_dict_.find(user_id);
    // An entry found in the map is shared, so the new score also moves it in the sorted list. A
    // newly made one joins neither the map nor the list: RefreshRank passes it by, and it keeps
    // the rank given here, or 0 when that is -2.
    if (found != rank_item_dict_.end()) {
        my_rank_item_ = found->second;
    } else {
        my_rank_item_ = std::make_shared<RankItemImpl>();
        my_rank_item_->user_id_ = user_id;
    }
    my_rank_item_->name_ = name;
    my_rank_item_->score_ = score;
    if (rank != -2) {
        my_rank_item_->rank_ = rank;
    }
    RefreshRank();
}

void RankItemGroupImpl::LoadFromServerData(int32_t, const std::string&,
                                           const std::vector<RankListData>& list) {
    for (const RankListData& record : list) {
        // A new user ID yields an empty slot that is filled below. A known one is updated in
        // place, so my_rank_item_ stays valid if it points there. Users absent from this load keep
        // their entries.
        std::shared_ptr<RankItemImpl>& item = rank_item_dict_[record.userID];
        if (!item) {
            item = std::make_shared<RankItemImpl>();
        }
        item->user_id_ = record.userID;
        item->name_ = record.name;
        item->score_ = record.score;
        item->rank_ = 0;
    }
    // The list is made again from the map: a second load must not list an entry twice.
    rank_item_list_.clear();
    // The map runs by ascending user ID and the sort is stable, so after a load equal scores rank
    // the lower ID first.
    for (const auto& [id, item] : rank_item_dict_) {
        rank_item_list_.push_back(item);
    }
    RefreshRank();
}

void RankItemGroupImpl::RefreshRank() {
    std::stable_sort(rank_item_list_.begin(), rank_item_list_.end(),
                     [](const auto& a, const auto& b) { return a->score_ > b->score_; });
    // Equal scores do not share a rank: 50, 50 and 30 get 1, 2 and 3.
    int32_t rank = 1;
    for (const auto& item : rank_item_list_) {
        item->rank_ = rank++;
    }
}

RankingManager& RankingManager::Instance() {
    static RankingManager instance_;
    return instance_;
}

void RankingManager::UnInit() {
    rank_group_dict_.clear();
    rank_group_list_.clear();
}

std::shared_ptr<RankItemGroup> RankingManager::GetRankItemGroupByType(RankType type) const {
    auto found = rank_group_dict_.find(type);
    return found != rank_group_dict_.end() ? found->second : nullptr;
}

int32_t RankingManager::GetUserCountOfRanking(RankType type) const {
    auto found = rank_group_dict_.find(type);
    // This is the group's separate user count, not the number of entries in its list.
    return found != rank_group_dict_.end() ? found->second->rankUserCount() : -1;
}

void RankingManager::UpdateMyRankData(RankType type, int32_t user_id, const std::string& name,
                                      int32_t score) {
    auto found = rank_group_dict_.find(type);
    if (found == rank_group_dict_.end()) {
        return;
    }
    std::shared_ptr<RankItem> mine = found->second->GetRankItemByUserID(user_id);
    // Passing the entry's current rank leaves it as it was, and -2 does the same for a player not
    // yet known.
    found->second->UpdateMyRankData(user_id, name, score, mine ? mine->rank() : -2);
}

} // namespace qorn
