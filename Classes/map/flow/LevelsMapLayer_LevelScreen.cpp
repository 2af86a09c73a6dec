#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/level_screen/ArcadeLevelLayer.h"
#include "Classes/level_screen/LionTutorialLevelLayer.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/scene/Scene.h"

using namespace engine;

Ref<Scene> LevelsMapLayer::CreateLevelScene() {
    const SExtraArcadePowerups none{};
    return LionTutorialLevelLayer::IsDoneTutorial() ? ArcadeLevelLayer::createScene(none)
                                                    : LionTutorialLevelLayer::createScene(none);
}

std::string LevelsMapLayer::BoostPicture(PopupGift gift) {
    return SharedFiles::getInstance()->GetBoostImage(static_cast<BoostTypes>(gift));
}
