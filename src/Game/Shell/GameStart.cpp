/*
 * Clears the previous boot's state, then runs a routine that waits for the asset loader and only
 * then requests the game root; a missing or unreadable catalog ends the start-up instead.
 */
#include "Game/Shell/GameStart.h"

#include <string>

#include "Game/Shell/GameRoot.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"

namespace {

eng::Routine Boot(int loadingStepsPerFrame) {
    const eng::Catalog* catalog = eng::Assets::GetCatalog();
    if (!catalog) {
        GameRoot::FailStartUp("the boot scene started without an asset catalog");
        co_return;
    }
    const std::string assetsRoot = catalog->Root();
    std::shared_ptr<eng::AssetRequestBase> ready = eng::Assets::Initialize(assetsRoot);
    co_await ready;
    if (!ready->Succeeded()) {
        GameRoot::FailStartUp("the asset catalog in '" + assetsRoot + "' could not be read");
        co_return;
    }
    eng::Log::Info("GameStart: asset loader ready");
    // Set before the root is requested, so the limit already applies to its template.
    eng::Assets::SetStepsPerFrame(loadingStepsPerFrame);
    GameRoot::Load();
}

}  // namespace

void GameStart::Serialize(eng::Fields& f) {
    f.Field("loadingStepsPerFrame", loadingStepsPerFrame);
    // A negative stored value is read as 0.
    if (f.IsReading() && loadingStepsPerFrame < 0) loadingStepsPerFrame = 0;
}

void GameStart::Start() {
    // Comes first because it clears the error that Boot may set.
    GameRoot::BeginBoot();
    StartRoutine(Boot(loadingStepsPerFrame));
}
