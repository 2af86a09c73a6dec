/*
 * Cuts a sprite's frame into jagged triangles and moves them a step on each update. The grid of
 * shared points is laid first, then each cell is split into two shards, and AddShard appends a
 * shard and its three mesh corners together. The update depends on that matching order, as it
 * walks both lists side by side.
 */
#include "Classes/board/effects/ShatteredSprite.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// By column, then by row.
using Grid = std::vector<std::vector<Point>>;

// Every point is pushed right and up by up to 44% of a cell, which makes the seams jagged.
Grid JaggedGrid(Size size, int piecesX, int piecesY) {
    // With cells 20 wide, the point of index 2 lands between 40 and 48.8. The push stays below
    // half a cell, so neighbouring points keep their order.
    const auto jagged = [](int index, float cell) { return index * cell + random::below(45) / 100.0f * cell; };
    Grid grid(piecesX + 1);
    for (int i = 0; i <= piecesX; ++i) {
        for (int j = 0; j <= piecesY; ++j) {
            const float x = jagged(i, size.width / piecesX);
            const float y = jagged(j, size.height / piecesY);
            grid[i].emplace_back(x, y);
        }
    }
    return grid;
}

}  // namespace

float randf(float base, float range) {
    if (range == 0) return base;
    constexpr int kResolution = 10000;
    // For a range of 2 there are 10000 steps, so the offset lies between -2 and about -1, and its
    // sign is then flipped half the time. No value falls near the base, so a shard never seems to
    // stand still. The minimum of 1 keeps a tiny range from asking for a number below zero steps.
    const int steps = std::max(1, static_cast<int>(range * 0.5f * kResolution));
    const auto offset = static_cast<float>(static_cast<double>(random::below(steps)) / kResolution - range);
    return random::below(2) == 1 ? base - offset : base + offset;
}

Ref<ShatteredSprite> ShatteredSprite::shatterWithSprite(const Sprite* sprite, int piecesX, int piecesY, float speedVar,
                                                        float spinVar, bool radial) {
    auto shattered = make<ShatteredSprite>();
    shattered->initWithSprite(sprite, piecesX, piecesY, speedVar, spinVar, radial);
    return shattered;
}

bool ShatteredSprite::initWithSprite(const Sprite* sprite, int piecesX, int piecesY, float speedVar, float spinVar,
                                     bool radial) {
    shatterSprite(sprite, piecesX, piecesY, speedVar, spinVar);
    if (radial) {
        const Point middle = contentSize().centre();
        for (Shard& shard : std::span(m_shards.data(), m_count)) {
            const Point outward = shard.centre - middle;
            // Replaces the random velocity but keeps the spin. Speed grows with the distance from
            // the middle: in a picture 100 wide with a speedVar of 2, a shard centred at x = 75
            // moves 25 / 50 * 2 = 1 point a tick.
            shard.velocity = Point(outward.x / middle.x, outward.y / middle.y) * speedVar;
        }
    }
    startUpdates();
    return true;
}

void ShatteredSprite::shatterSprite(const Sprite* sprite, int piecesX, int piecesY, float speedVar, float spinVar) {
    // Must come first, since the grid is cut from the content size that the frame gives.
    setFrame(sprite->frame());
    const Grid grid = JaggedGrid(contentSize(), piecesX, piecesY);
    const auto drawShard = [&] {
        const float x = randf(0, speedVar);
        const float y = randf(0, speedVar);
        return Shard{{x, y}, randf(0, spinVar)};
    };
    for (int i = 0; i < piecesX; ++i) {
        for (int j = 0; j < piecesY; ++j) {
            // Shards are added in pairs and the limit is even, so one test a cell is enough. 64
            // cells fit, such as 8 by 8, and the rest of the picture is left out.
            if (m_count == kMostShards) return log::warning("NeedABiggerArray!");
            const Shard first = drawShard();
            const Shard second = drawShard();
            const Point lowLeft = grid[i][j], lowRight = grid[i + 1][j];
            const Point topLeft = grid[i][j + 1], topRight = grid[i + 1][j + 1];
            // Picks the diagonal that splits the cell, from top left to low right or from low left
            // to top right.
            const bool falling = random::below(2) == 0;
            AddShard(first, {lowLeft, falling ? lowRight : topRight, topLeft});
            AddShard(second,
                     falling ? std::array{lowRight, topRight, topLeft} : std::array{lowLeft, lowRight, topRight});
        }
    }
}

void ShatteredSprite::AddShard(Shard shard, const std::array<Point, 3>& triangle) {
    shard.centre = (triangle[0] + triangle[1] + triangle[2]) / 3;
    m_shards[m_count++] = shard;
    // Only the first of the two points is moved by the update, so each shard keeps its own piece
    // of the picture.
    for (const Point corner : triangle) corners().push_back({corner, corner});
}

void ShatteredSprite::update(float) {
    auto corner = corners().begin();
    for (Shard& shard : std::span(m_shards.data(), m_count)) {
        const float cosine = std::cos(shard.spin);
        const float sine = std::sin(shard.spin);
        const Transform turned{{cosine, sine}, {-sine, cosine}, shard.centre + shard.velocity};
        // Taking the centre away first makes the shard turn about its own middle. Without spin, a
        // centre at (10, 10) and a velocity of (1, 0) carry a corner from (12, 10) to (13, 10).
        for (int i = 0; i < 3; ++i, ++corner) corner->position = turned.apply(corner->position - shard.centre);
        shard.centre = turned.origin;
    }
}
