/*
 * Builds the screen for a level: the tutorial's until LionTutorialLevelLayer reports it done, then
 * the arcade one, both with value-initialised power-ups.
 */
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
