#pragma once

#include "engine/base/Callback.h"

namespace qorn {

// Keeps the saved account in the preference store. Nothing is written while no hero exists.
class GameSave {
public:
    GameSave() = delete;

    // Copies the player state into the account and stores it; the callback runs unless local_only.
    // An error while copying or storing reaches the caller and leaves the stored account as it was.
    static void Save(bool local_only, engine::Callback<> callback);
    // Reads the stored account into the account object and the player state. A stored account that
    // cannot be read is treated as lost: the store is wiped and the game goes on as for a new player.
    static void Load();
};

} // namespace qorn
