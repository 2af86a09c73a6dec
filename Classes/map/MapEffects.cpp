/*
 * Builds small endless or self-removing effects from engine actions, a particle preset and a
 * sprite, and leaves it to the caller to attach them.
 */
#include "Classes/map/MapEffects.h"

#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace world_map {

Action PulseForever(float factor) {
    // The second step is the inverse of the first, so no growth adds up: 1.1 goes to 110% and back
    // to 100%. The factor must not be 0.
    return forever(sequence(scaleBy(1, factor), scaleBy(1, 1 / factor)));
}

Ref<ParticleSystem> StarSparks() {
    const auto sparks = new_star_spark::createGenerated();
    sparks->setAutoRemove(true);
    sparks->settings().totalParticles = 10;
    sparks->settings().life.value *= 3;
    return sparks;
}

Ref<Sprite> MagicAura() {
    auto aura = Sprite::create(SharedFiles::getInstance()->GetBubbleAuraImage());
    aura->setOpacity(180);
    // So short a turn comes to one degree a tick.
    aura->run(forever(rotateBy(0.000005f, 1)));
    aura->run(PulseForever(1.1f));
    return aura;
}

}  // namespace world_map
