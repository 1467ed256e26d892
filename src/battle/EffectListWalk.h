#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace qorn::Battle {

// The walks over an actor's effect list, either side. While a walk runs (walks > 0) a removed effect
// leaves an empty entry (holes), dropped when the last walk ends, so positions stay valid for the walk.

// The present effect of the name, or none.
template <class Effect>
std::shared_ptr<Effect> FindEffectIn(const std::vector<std::shared_ptr<Effect>>& list, std::string_view key) {
    for (const std::shared_ptr<Effect>& effect : list) {
        if (effect && effect->name() == key)
            return effect;
    }
    return nullptr;
}

// The present effects, empty entries of a running walk left out.
template <class Effect>
std::size_t CountEffects(const std::vector<std::shared_ptr<Effect>>& list) {
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const auto& effect) { return effect != nullptr; }));
}

template <class Effect>
void CompactEffectList(std::vector<std::shared_ptr<Effect>>& list, bool& holes) {
    if (!holes)
        return;
    holes = false;
    std::erase(list, nullptr);
}

template <class Effect>
void RemoveEffectEntry(std::vector<std::shared_ptr<Effect>>& list, const Effect* effect, int walks,
                       bool& holes) {
    auto found =
        std::find_if(list.begin(), list.end(), [effect](const auto& entry) { return entry.get() == effect; });
    if (found == list.end())
        return;
    if (walks > 0) {
        found->reset();
        holes = true;
    } else {
        list.erase(found);
    }
}

// Each entry present at its position gets one update; effects attached during the walk are appended and
// reached by it; detached ones leave an empty entry until the walk ends.
template <class Effect>
void UpdateEveryEffect(std::vector<std::shared_ptr<Effect>>& list, int& walks, bool& holes, float deltaTime) {
    ++walks;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<Effect> effect = list[i];
        if (effect)
            effect->Update(deltaTime);
    }
    if (--walks == 0)
        CompactEffectList(list, holes);
}

// Each effect leaves the list as its exit starts, so an exit that detaches others cannot exit an effect
// twice.
template <class Effect>
void ExitEveryEffect(std::vector<std::shared_ptr<Effect>>& list, int& walks, bool& holes) {
    ++walks;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<Effect> effect = std::move(list[i]);
        holes = true;
        if (effect && !effect->isDetaching) {
            effect->isDetaching = true;
            effect->Exit();
        }
    }
    if (--walks == 0)
        CompactEffectList(list, holes);
}

// Visits the present entries from the last to the first; a visit may detach any of them.
template <class Effect, class Visit>
void VisitEffectsBackward(std::vector<std::shared_ptr<Effect>>& list, int& walks, bool& holes,
                          Visit&& visit) {
    ++walks;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size())
            continue;
        std::shared_ptr<Effect> effect = list[i];
        if (effect)
            visit(*effect);
    }
    if (--walks == 0)
        CompactEffectList(list, holes);
}

} // namespace qorn::Battle
