#pragma once

#include <array>

#include "engine/scene/Mesh.h"

namespace engine {
class Sprite;
}

// `base`, moved to either side by more than half of `range` and at most all of it.
float randf(float base, float range);

// A picture broken into triangular shards, which drift apart and spin until the node is removed. It keeps the frame
// that the sprite showed, so the sprite may change or go.
class ShatteredSprite : public engine::Mesh {
public:
    static constexpr int kMostShards = 128;

    // Cuts two shards from each cell of a grid. Speeds are in points a tick and spins in radians a tick. Radial shards
    // fly outward from the middle, the others any way.
    static engine::Ref<ShatteredSprite> shatterWithSprite(const engine::Sprite* sprite, int piecesX, int piecesY,
                                                          float speedVar, float spinVar, bool radial);
    bool initWithSprite(const engine::Sprite* sprite, int piecesX, int piecesY, float speedVar, float spinVar,
                        bool radial);

    void update(float) override;

private:
    struct Shard {
        engine::Point velocity;
        float spin = 0;
        engine::Point centre;
    };

    void shatterSprite(const engine::Sprite* sprite, int piecesX, int piecesY, float speedVar, float spinVar);
    void AddShard(Shard shard, const std::array<engine::Point, 3>& triangle);

    // Each has three of the mesh's corners, in order.
    std::array<Shard, kMostShards> m_shards;
    int m_count = 0;
};
