#include "flow/FlowRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "flow/AppServices.h"
#include "flow/GameTime.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "flow/StartupScenes.h"
#include "flow/UIPanelCreateCharacter.h"
#include "flow/UIPanelSettings.h"
#include "foundation/SingletonBuilder.h"
#include "meta/MetaRegistration.h"
#include "stages/GameSettings.h"
#include "ui/UIComponents.h"

namespace qorn {

void RegisterFlowComponents() {
    // The flow's panels inherit the framework's panel fields: those must be registered first.
    RegisterUIFrameworkComponents();
    InstallFlowHooks();
    UIDownloadTexture::pictureCache = &CachingTexture::instance();
    Util::RegisterMonoSingleton<SceneLoad>("SceneLoad");
    Util::RegisterMonoSingleton<SocialManager>("SocialManager");
    Util::RegisterMonoSingleton<KestravaPluginManager>("KestravaPluginManager");
    // The services the start-up scene's builder makes from "Singletons" and soft-restarts.
    RegisterMetaServices();
    engine::RegisterComponent<GCMManager>("GCMManager");
    engine::RegisterComponent<ScreenCapture>("ScreenCapture"); // the developer's screenshot tool
    engine::RegisterComponent<Loading>("Loading");
    engine::RegisterComponent<GameTime>("GameTime");
    engine::RegisterComponent<GameSettings>("GameSettings");
    engine::RegisterComponent<Util::SingletonBuilder>("SingletonBuilder")
        .Field("resource_path_", &Util::SingletonBuilder::resource_path_);
    RegisterStartupScenes();
    RegisterCreateCharacterPanel();
    RegisterSettingsPanels();
}

} // namespace qorn
