#include "tools/dev/bot/Judgement.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "Classes/board/BallColor.h"

namespace {

// What it takes to clear one thing out of the way.
constexpr float kLoneBubble = 1.7f;
constexpr float kLayer = 0.8f;
constexpr float kUnmatchable = 4;
constexpr float kRowOutOfView = 0.3f;
// How much each measure counts.
constexpr float kPerDoll = 0.8f;
constexpr float kPerDepth = 0.35f;
constexpr float kPerDeepest = 0.6f;
constexpr float kPerCluster = 0.2f;
constexpr float kPerBubble = 0.03f;
constexpr float kPerColor = 0.5f;
constexpr float kPerRow = 0.4f;
constexpr float kWon = -10;
// Water takes a bubble whenever a shot pops nothing, and a countdown freezes its bubble for good.
constexpr float kPerWater = 0.1f;
constexpr float kPerCountdown = 0.3f;

constexpr int kRowsInView = BoardModel::kRowsInView;
constexpr int kColumns = BoardModel::kColumns;

template <class T>
using PerCell = std::array<T, BoardModel::kCells>;

// Touching bubbles of one plain colour, which one shot pops together. Any other bubble is a cluster of its own.
struct Clusters {
    PerCell<short> of;
    // The shots that each takes.
    std::vector<float> cost;
};

Clusters findClusters(const BoardModel& board) {
    Clusters clusters;
    clusters.of.fill(-1);
    std::vector<int> members;
    for (int cell = 0; cell < board.rows() * kColumns; ++cell) {
        // A bubble's colours are small numbers, not characters.
        const int color = board.at(cell).color;  // NOLINT(bugprone-signed-char-misuse)
        if (color == kColorNone || clusters.of[cell] >= 0) continue;
        const auto id = static_cast<short>(clusters.cost.size());
        clusters.of[cell] = id;
        members.assign(1, cell);
        for (std::size_t i = 0; IsPlainColor(color) && i < members.size(); ++i) {
            for (const int next : BoardModel::neighboursOf(members[i])) {
                if (board.at(next).color != color || clusters.of[next] >= 0) continue;
                clusters.of[next] = id;
                members.push_back(next);
            }
        }
        clusters.cost.push_back(!IsPlainColor(color) ? kUnmatchable : members.size() == 1 ? kLoneBubble : 1);
    }
    return clusters;
}

// For each cell, the shots that it takes to dig there from below.
PerCell<float> digDepths(const BoardModel& board, const Clusters& clusters) {
    PerCell<float> depth;
    depth.fill(INFINITY);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> waiting;
    const int end = std::min(board.rows() + 1, BoardModel::kRows) * kColumns;
    for (int cell = end - kColumns; cell < end; ++cell) waiting.emplace(depth[cell] = 0, cell);

    while (!waiting.empty()) {
        const auto [reached, cell] = waiting.top();
        waiting.pop();
        if (reached > depth[cell]) continue;
        for (const int next : BoardModel::neighboursOf(cell)) {
            float cost = reached + kLayer * board.at(next).layers;
            if (clusters.of[next] >= 0 && clusters.of[next] != clusters.of[cell])
                cost += clusters.cost[clusters.of[next]];
            if (next / kColumns < std::min(cell / kColumns, board.rows() - kRowsInView)) cost += kRowOutOfView;
            if (next < end && cost < depth[next]) waiting.emplace(depth[next] = cost, next);
        }
    }
    return depth;
}

std::vector<int> plainColorsOn(const BoardModel& board) {
    std::array<bool, kPlainColorCount + 1> present{};
    for (int cell = 0; cell < board.rows() * kColumns; ++cell) {
        // A bubble's colours are small numbers, not characters.
        // NOLINTNEXTLINE(bugprone-signed-char-misuse)
        for (const int color : {board.at(cell).color, board.at(cell).secondColor}) {
            if (IsPlainColor(color)) present[color] = true;
        }
    }
    std::vector<int> colors;
    for (int color = 1; color <= kPlainColorCount; ++color) {
        if (present[color]) colors.push_back(color);
    }
    return colors;
}

}  // namespace

float workLeft(const BoardModel& board) {
    if (board.dolls() == 0) return kWon;
    const Clusters clusters = findClusters(board);
    const PerCell<float> depth = digDepths(board, clusters);

    float work = kPerColor * static_cast<float>(plainColorsOn(board).size());
    work += kPerRow * static_cast<float>(std::max(0, board.rows() - kRowsInView));
    for (const float cost : clusters.cost) work += kPerCluster * std::min(cost, kLoneBubble);
    float deepest = 0;
    for (int cell = 0; cell < board.rows() * kColumns; ++cell) {
        const BoardModel::Bubble& bubble = board.at(cell);
        if (bubble.color != kColorNone) work += kPerBubble + kPerCluster * kLayer * bubble.layers / 2;
        if (bubble.water) work += kPerWater;
        if (bubble.countdown > 0) work += kPerCountdown / static_cast<float>(bubble.countdown);
        if (!bubble.doll) continue;
        work += kPerDoll + kPerDepth * depth[cell];
        deepest = std::max(deepest, depth[cell]);
    }
    return work + kPerDeepest * deepest;
}

float workLeftAfterNextShot(const BoardModel& board, int heldColor) {
    const float now = workLeft(board);
    const std::vector<int> colors = plainColorsOn(board);
    if (board.dolls() == 0 || colors.empty()) return 2 * now;

    // For each colour, what its best pop leaves. A group is tried once, whichever cell reaches it.
    std::array<float, kPlainColorCount + 1> best;
    best.fill(now);
    const std::vector<int> open = board.openCells();
    for (const int color : colors) {
        std::vector<std::vector<int>> tried;
        for (const int cell : open) {
            std::vector<int> group = board.groupAt(cell, color);
            group.erase(group.begin());
            std::ranges::sort(group);
            if (group.size() < 2 || std::ranges::count(tried, group) > 0) continue;
            tried.push_back(std::move(group));
            BoardModel after = board;
            if (after.shoot(cell, color)) best[color] = std::min(best[color], workLeft(after));
        }
    }

    float expected = 0;
    for (const int drawn : colors) expected += std::min(best[drawn], best[IsPlainColor(heldColor) ? heldColor : 0]);
    // What is gained at once counts for more than what may be gained next.
    constexpr float kShareOfNow = 0.3f;
    return kShareOfNow * now + (1 - kShareOfNow) * expected / static_cast<float>(colors.size());
}
