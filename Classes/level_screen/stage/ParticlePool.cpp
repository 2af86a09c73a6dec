/*
 * Keeps a factory and a batch layer for each particle effect, under the effect's string key. AddTo
 * fills the map and hangs the layers in the screen; after that Emit puts new emitters into them
 * and LayerOf hands a layer out. AddTo has to run first, because until then the map is empty and
 * every key counts as unknown.
 */
#include "Classes/level_screen/stage/ParticlePool.h"

#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

void ParticlePool::AddTo(Node& screen) {
    static constexpr const char* kBlast = "bubble_blast_particle.plist";
    const SharedFiles& files = *SharedFiles::getInstance();
    m_entries[files.GetBombShootParticle()].factory = burn_anim::createGenerated;
    m_entries[files.GetBurningParticle()].factory = burn_anim::createGenerated;
    m_entries[files.GetCannonChangeParticle()].factory = cannon_change::createGenerated;
    m_entries[files.GetCircStarParticle()].factory = circ_stars::createGenerated;
    m_entries[files.GetRegCannonParticle()].factory = reg_cannon::createGenerated;
    m_entries[files.GetStarsMovingParticle()].factory = moving_magic::createGenerated;
    m_entries[files.GetStarsMagicParticle()].factory = new_star_spark::createGenerated;
    m_entries[files.GetWaterSplashParticle()].factory = water_splash::createGenerated;
    m_entries[kBlast].factory = [] { return ParticleSystem::create(kBlast); };

    for (auto& [key, entry] : m_entries) {
        // The layer holds on to the texture, so that no effect has to load it in mid-play.
        const auto layer = BatchNode::create(entry.factory()->texture());
        screen.addChild(layer);
        entry.layer = layer;
    }
}

ParticleSystem* ParticlePool::Emit(const std::string& key) {
    // Looked up with find, since operator[] would add an entry with an empty factory and a null
    // layer for an unknown key.
    const auto entry = m_entries.find(key);
    if (entry == m_entries.end()) {
        log::error("no particle effect \"{}\"", key);
        return make<ParticleSystem>();
    }
    // The layer keeps the emitter after this Ref is gone, so the returned pointer holds only until
    // the emitter is spent and removes itself.
    const Ref<ParticleSystem> emitter = entry->second.factory();
    emitter->setAutoRemove(true);
    entry->second.layer->addChild(emitter);
    return emitter;
}

Node* ParticlePool::LayerOf(const std::string& key) const {
    const auto entry = m_entries.find(key);
    return entry == m_entries.end() ? nullptr : entry->second.layer;
}
