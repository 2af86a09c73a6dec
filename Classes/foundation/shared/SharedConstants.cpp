/*
 * Works out the two tuning values that depend on ball and window size.
 */
#include "Classes/foundation/shared/SharedConstants.h"

#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/scene/Director.h"

SharedConstants* SharedConstants::getInstance() {
    static auto* instance = new SharedConstants;
    return instance;
}

float SharedConstants::GetPTRatio() const {
    // A ball is 1.5 metres wide: 45 points give 30 per metre.
    return static_cast<float>(SharedMembers::getInstance()->GetBallWidth() / 1.5);
}

int SharedConstants::GetMinMovigPixels() const {
    return static_cast<int>(engine::windowSize().width * 0.01);
}
