/*
 * Keeps keyed callbacks in last-in, first-out order. Both removals and the running form of Clear
 * end in PopAndRun, while the silent Clear drops the callbacks unrun.
 */
#include "foundation/CommandStack.h"

namespace qorn {

void CommandStack::Add(std::string key, Callback callback) {
    if (!callback) {
        return;
    }
    callStack.emplace_back(std::move(key), std::move(callback));
}

bool CommandStack::Remove(const std::string& key, bool isCall) {
    if (callStack.empty() || callStack.back().first != key) {
        return false;
    }
    PopAndRun(isCall);
    return true;
}

bool CommandStack::Remove(bool isCall) {
    if (callStack.empty()) {
        return false;
    }
    PopAndRun(isCall);
    return true;
}

void CommandStack::Clear(bool isCall) {
    if (!isCall) {
        callStack.clear();
        return;
    }
    // The stack is tested again after each callback, so entries a callback adds are popped and run
    // in this loop too.
    while (!callStack.empty()) {
        PopAndRun(true);
    }
}

void CommandStack::PopAndRun(bool isCall) {
    Callback callback = std::move(callStack.back().second);
    callStack.pop_back();
    if (isCall) {
        callback();
    }
}

} // namespace qorn
