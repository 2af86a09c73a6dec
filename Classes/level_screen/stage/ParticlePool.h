#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// The particle effects of a level, by key. Each kind has a layer of its own, so that it is drawn in one call.
class ParticlePool {
public:
    // Adds the layers to the screen.
    void AddTo(engine::Node& screen);

    // A new emitter in the key's layer, which removes itself when it is spent. An unknown key is reported, and gives
    // an emitter that is never shown.
    engine::ParticleSystem* Emit(const std::string& key);
    // Null for an unknown key.
    engine::Node* LayerOf(const std::string& key) const;

private:
    struct Entry {
        engine::Node* layer = nullptr;
        std::function<engine::Ref<engine::ParticleSystem>()> factory;
    };

    std::map<std::string, Entry> m_entries;
};
