#include "flow/FlowRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "stages/GameSettings.h"

namespace qorn {

void RegisterFlowComponents() {
    InstallFlowHooks();
    Util::RegisterMonoSingleton<SceneLoad>("SceneLoad");
    engine::RegisterComponent<Loading>("Loading");
    engine::RegisterComponent<GameTime>("GameTime");
    engine::RegisterComponent<GameSettings>("GameSettings");
}

} // namespace qorn
