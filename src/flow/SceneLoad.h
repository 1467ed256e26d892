#pragma once

#include "data/Enums.h"
#include "engine/core/Sequence.h"
#include "foundation/MonoSingleton.h"

#include <string>
#include <string_view>

namespace qorn {

// The scene names of the app's flow.
namespace Scenes {
inline constexpr const char* kLogo = "CI";
inline constexpr const char* kLogin = "Login";
inline constexpr const char* kCreateCharacter = "Create Character";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kLobby = "Lobby";
inline constexpr const char* kAvatarSelect = "Avatar Select";
inline constexpr const char* kCheckpoint = "Checkpoint";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kDungeon = "Dungeon";
inline constexpr const char* kChallenge = "Challenge";
inline constexpr const char* kChampionMode = "ChampionMode";
inline constexpr const char* kTown = "Town";
inline constexpr const char* kSpawnDefault = "Spawn Default";
inline constexpr const char* kSpawnCheckpointSave = "Portal Checkpoint Save";
} // namespace Scenes

// Turns UI input (touch, mouse, keyboard of every UI camera) and the back key's polling on or off.
void SetUIInputState(bool state);
// Hands the panel manager the flow's services it calls: the back key's input switch and the restart
// at the logo.
void InstallFlowHooks();

// Every change of scene after the logo: UI input off, a fade to black, the small scene "Loading" in
// place of every loaded scene, which loads the target on top of itself and fades back in.
//
// A request made while a switch fades out only updates the fade times (its scene and spawn point are
// dropped); once the switch has asked for "Loading", a new request is taken at once. The fields survive
// the soft restart at the logo scene.
class SceneLoad : public Util::MonoSingleton<SceneLoad> {
public:
    void ResetInfo() override {}

    static SceneLoad& instance() { return Instance(); }

    void MoveScene(std::string_view nextLevel, float fadeinTime, float fadeoutTime,
                   std::string_view spawnPoint);
    void MoveScene(std::string_view nextLevel, std::string_view spawnPoint) {
        MoveScene(nextLevel, 0.5f, 0.5f, spawnPoint);
    }
    void MoveLobby() { MoveScene(Scenes::kLobby, 0.2f, 0.2f, Scenes::kSpawnDefault); }
    void MoveCheckpoint() { MoveScene(Scenes::kCheckpoint, 0.5f, 0.5f, Scenes::kSpawnCheckpointSave); }
    // The avatar selection scene, listing weapons or avatars.
    void MoveAvatarChange(ItemType type);
    // Back to the logo after a long stay in the background (the panel manager measures it). Unlike a
    // plain request, it is not lost to a switch that is fading out: that switch lands at the logo.
    void RestartAtLogo();

    const std::string& sceneName() const { return sceneName_; }
    const std::string& spawnPoint() const { return spawnPoint_; }
    float fadeinTime() const { return fadeinTime_; }
    float fadeoutTime() const { return fadeoutTime_; }
    bool busy() const { return busy_.running(); }
    // The scene the loading scene is to load: the target of the switch that asked for it.
    const std::string& loadingTarget() const { return loadingTarget_; }

private:
    engine::Sequence Switch(float fadeoutTime);

    std::string sceneName_;
    std::string spawnPoint_;
    std::string loadingTarget_;
    float fadeinTime_ = 0.5f;
    float fadeoutTime_ = 0.5f;
    engine::SequenceHandle busy_;
};

// The component of the scene "Loading": clears the back commands, releases unused assets, loads the
// switch's target on top and fades in. `isLoading` is true from its first step until the fade-in ends.
class Loading : public engine::Component {
public:
    static inline bool isLoading = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence Run();
    bool running_ = false;
};

// What the avatar selection scene lists when it opens.
struct AvatarSelect {
    static inline ItemType itemType = ItemType::Avatar;
};

} // namespace qorn
