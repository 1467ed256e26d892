#pragma once

#include "engine/base/Callback.h"
#include "foundation/Singleton.h"

#include <string>
#include <utility>
#include <vector>

namespace qorn {

// The "back" actions of transient screen modes: the back key pops and runs the newest one before the
// panel manager or the scene gets the key.
class CommandStack : public Singleton<CommandStack> {
public:
    using Callback = engine::Callback<>;

    void Init() override {}
    void UnInit() override {}

    // A null callback is ignored; keys need not be unique.
    void Add(std::string key, Callback callback);
    // Pops the newest entry only when its key matches exactly; an entry lower down is not looked at.
    bool Remove(const std::string& key, bool isCall);
    bool Remove(bool isCall);
    void Clear(bool isCall);

    std::size_t Count() const { return callStack.size(); }

private:
    // Each callback runs after its entry has left the stack, so it may Add or Remove itself.
    void PopAndRun(bool isCall);

    std::vector<std::pair<std::string, Callback>> callStack;
};

} // namespace qorn
