#pragma once

#include <cstdint>
#include <memory>

namespace qorn {

// A learned skill of the player: the Skill row's id and the skill's level.
class SkillInfo {
public:
    int32_t id = 0;
    int32_t level = 0;

    SkillInfo() = default;
    SkillInfo(int32_t id, int32_t level)
        : id(id)
        , level(level) {}
};

using SkillInfoPtr = std::shared_ptr<SkillInfo>;

} // namespace qorn
