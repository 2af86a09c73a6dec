#pragma once

// What every source file of the rules works with. Not for use outside this folder.

#include "Classes/board/Ball.h"
#include "Classes/board/BoardGeometry.h"
#include "Classes/board/VezazezNode.h"
#include "Classes/board/effects/BoardEffects.h"
#include "Classes/foundation/shared/SharedConstants.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/shared/Sound.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace rules {

// The smallest group that a plain shot pops.
inline constexpr int kSmallestGroup = 3;

inline SharedMembers& Shared() {
    return *SharedMembers::getInstance();
}

inline const SharedFiles& Files() {
    return *SharedFiles::getInstance();
}

inline const SharedConstants& Tuning() {
    return *SharedConstants::getInstance();
}

inline engine::Point TouchPoint() {
    return {Shared().GetTouchX(), Shared().GetTouchY()};
}

inline void DoNothing() {}

inline engine::Action After(float seconds, std::function<void()> callback) {
    return engine::sequence(engine::delay(seconds), engine::call(std::move(callback)));
}

}  // namespace rules
