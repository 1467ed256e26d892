#pragma once

#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qorn {

// The back-key handler a scene behaviour owns. Every press first unwinds what is open (the newest back
// command, then the topmost panel) and only then applies the rule of the scene. The device's back key
// is polled by the owner's per-frame step; the on-screen back buttons broadcast "Escape".
class GameEscape {
public:
    enum class EscapeType { Lobby = 0, Dungeon = 1, Checkpoint = 2, AvatarSelect = 3 };

    // The back key is polled only while this is true; the UI input switch sets it with the cameras.
    static inline bool inputControl = false;

    // The owner and the rule of its type; a value outside the enumeration leaves the rule as it was.
    void Initailize(engine::Component* owner, EscapeType escapeType);
    void OnAddListener();
    void OnRemoveListener();
    // Runs the rule when the back key went down this frame and nothing guards it.
    void Update();
    // No loading sequence, a clear overlay, input on, and the back key down in this frame.
    static bool IsEscape();
    // The back key over a screen that must stay (the log-in): the newest back command, else the
    // current tooltip, else the current pop-up; the screen itself is never closed. True when one went.
    static bool UnwindOverScreen();
    // The event's path: no guard, so an on-screen back button works during fades and loading too.
    void OnEscape();

    engine::Component* owner() const { return owner_.Get(); }
    bool hasRule() const { return static_cast<bool>(onEscape_); }

private:
    engine::Handle<engine::Component> owner_;
    engine::Function<void()> onEscape_;
    engine::EventSubscription listener_;
};

} // namespace qorn
