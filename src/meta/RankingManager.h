#pragma once

#include "data/DateTime.h"
#include "data/Enums.h"
#include "data/Json.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qorn {

// One player's place in a ranking.
class RankItem {
public:
    virtual ~RankItem() = default;
    virtual int32_t userID() const = 0;
    virtual int32_t rank() const = 0;
    virtual int32_t score() const = 0;
    virtual const std::string& name() const = 0;
};

class RankItemImpl : public RankItem {
public:
    int32_t userID() const override { return user_id_; }
    int32_t rank() const override { return rank_; }
    int32_t score() const override { return score_; }
    const std::string& name() const override { return name_; }

    int32_t user_id_ = 0;
    int32_t rank_ = 0;
    int32_t score_ = 0;
    std::string name_;
};

// A ranked list as a server would send it: keys "userID", "name", "level", "score".
struct RankListData {
    int32_t userID = 0;
    std::string name;
    int32_t level = 0;
    int32_t score = 0;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

// One final standing of a season: keys "type" (the ranking's name), "rank", "count", "score".
struct RankData {
    RankType type = RankType::Type1;
    int32_t rank = 0;
    int32_t count = 0;
    int32_t score = 0;

    void LoadFromJsonData(const Json& json);
    Json SaveToJsonData() const;
};

class RankItemGroup {
public:
    virtual ~RankItemGroup() = default;
    virtual RankType rankType() const = 0;
    virtual int32_t rankUserCount() const = 0;
    virtual int32_t GetCountOfRankItem() const = 0;
    virtual std::shared_ptr<RankItem> GetRankItemByIndex(int32_t index) const = 0;
    virtual std::shared_ptr<RankItem> GetRankItemByUserID(int32_t user_id) const = 0;
};

class RankItemGroupImpl : public RankItemGroup {
public:
    explicit RankItemGroupImpl(RankType type = RankType::Type1)
        : rank_type_(type) {}

    void Init() {}
    void UnInit();

    RankType rankType() const override { return rank_type_; }
    int32_t rankUserCount() const override { return rank_user_count_; }
    int32_t GetCountOfRankItem() const override { return static_cast<int32_t>(rank_item_list_.size()); }
    std::shared_ptr<RankItem> GetRankItemByIndex(int32_t index) const override;
    std::shared_ptr<RankItem> GetRankItemByUserID(int32_t user_id) const override;

    // The player's own entry: its name and score, and its rank unless rank is -2 (kept).
    void UpdateMyRankData(int32_t user_id, const std::string& name, int32_t score, int32_t rank);
    void LoadFromServerData(int32_t my_user_id, const std::string& name,
                            const std::vector<RankListData>& list);
    // Highest score first; ranks from 1 in list order.
    void RefreshRank();

private:
    RankType rank_type_;
    int32_t rank_user_count_ = 0;
    std::shared_ptr<RankItemImpl> my_rank_item_;
    std::map<int32_t, std::shared_ptr<RankItemImpl>> rank_item_dict_;
    std::vector<std::shared_ptr<RankItemImpl>> rank_item_list_;
};

// The rankings and their season. The game runs offline: no group is ever filled and the season end stays
// at the minimum date-time, so lookups answer nothing and the season clock never fires.
class RankingManager {
public:
    static RankingManager& Instance();

    DateTime finishTime() const { return finish_time_; }
    void finishTime(DateTime time) { finish_time_ = time; }

    void Init() {}
    void UnInit();

    std::shared_ptr<RankItemGroup> GetRankItemGroupByType(RankType type) const;
    // -1 without a group of the type.
    int32_t GetUserCountOfRanking(RankType type) const;
    void UpdateMyRankData(RankType type, int32_t user_id, const std::string& name, int32_t score);

private:
    DateTime finish_time_ = kMinDateTime;
    std::map<RankType, std::shared_ptr<RankItemGroupImpl>> rank_group_dict_;
    std::vector<std::shared_ptr<RankItemGroupImpl>> rank_group_list_;
};

} // namespace qorn
