/*
 * Finds one actor's figures by number and ages the aggro entries held about a target.
 */
#include "battle/BattleResult.h"

namespace qorn {

const ActorResult* BattleResult::GetActorResult(int remoteId) const {
    if (!actorResultList)
        return nullptr;
    for (const ActorResult& result : *actorResultList) {
        if (result.remoteId == remoteId)
            return &result;
    }
    return nullptr;
}

void TargetInfo::AddAggro(int value) {
    aggroList.push_back(Aggro{20.0f, value});
}

void TargetInfo::Update(float deltaTime) {
    aggroPoint = 0;
    // Walks from the back, so an erase shifts only entries already visited. An entry that reaches
    // exactly 0 is dropped and adds nothing.
    for (std::size_t i = aggroList.size(); i-- > 0;) {
        aggroList[i].lifeTime -= deltaTime;
        if (aggroList[i].lifeTime <= 0.0f)
            aggroList.erase(aggroList.begin() + static_cast<std::ptrdiff_t>(i));
        else
            aggroPoint += aggroList[i].value;
    }
}

} // namespace qorn
