#pragma once

namespace qorn {

// The back-key handler a scene behaviour owns.
class GameEscape {
public:
    // The back key is polled only while this is true; UI input switches it with the UI cameras.
    static inline bool inputControl = false;
};

} // namespace qorn
