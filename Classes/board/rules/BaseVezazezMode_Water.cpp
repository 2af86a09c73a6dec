// Water, which floods one more bubble for each of its groups whenever a shot pops nothing.

#include <algorithm>

#include "Classes/board/rules/BaseVezazezMode.h"
#include "Classes/board/rules/RulesCommon.h"

using namespace engine;
using namespace rules;

namespace {

// Water flows along rows and columns only: to four of a cell's six neighbours. They are listed by its preference.
constexpr std::array<Cell, 4> kFlows{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};

// A ball that dangles from a rope has no neighbours.
Cell Towards(const Ball& from, Cell flow) {
    const Cell cell = from.GetCell();
    return cell.IsOnBoard() ? Cell{cell.row + flow.row, cell.col + flow.col} : cell;
}

}  // namespace

bool BaseVezazezMode::CanSpread(int type, Cell cell) const {
    const Ball* ball = m_delegate->GetBubbleAt(cell);
    return ball && (ball->GetSpreadingType() == 0 || ball->GetSpreadingType() == type) &&
           IsPlainColor(ball->GetColor()) && !ball->GetIsSnow();
}

void BaseVezazezMode::AfterVezazezLoaded() {
    for (Ball* seed : m_delegate->GetAllSpreading()) {
        if (m_spreadGroups.contains(seed->GetUID())) continue;
        std::set<const Ball*> visited;
        for (std::vector<const Ball*> pending{seed}; !pending.empty();) {
            const Ball* ball = pending.back();
            pending.pop_back();
            if (!visited.insert(ball).second || ball->GetSpreadingType() == 0) continue;
            m_spreadGroups[ball->GetUID()] = seed->GetUID();
            for (const Cell flow : kFlows) {
                const Cell next = Towards(*ball, flow);
                if (CanSpread(seed->GetSpreadingType(), next)) pending.push_back(m_delegate->GetBubbleAt(next));
            }
        }
    }
}

void BaseVezazezMode::SpreadSeeds() {
    std::set<int> grownGroups;
    for (Ball* source : m_delegate->GetAllSpreading()) {
        const int group = m_spreadGroups.try_emplace(source->GetUID(), source->GetUID()).first->second;
        Ball* flooded = FindBubbleToFlood(source, grownGroups);
        if (!flooded) continue;
        m_spreadGroups[flooded->GetUID()] = group;
        flooded->SetSpreadingType(source->GetSpreadingType());
        m_delegate->RunParticles(Files().GetWaterSplashParticle(), flooded->GetPosition(), true, 0);
        grownGroups.insert(group);
    }
}

// Walks through the water, always along the most preferred flow that is still open, to the first dry bubble. Members
// of a group that has already grown this turn bar the way, the source included.
Ball* BaseVezazezMode::FindBubbleToFlood(Ball* source, const std::set<int>& grownGroups) const {
    std::array<std::vector<Ball*>, kFlows.size()> stacks{{{source}}};
    std::set<const Ball*> visited;
    for (;;) {
        const auto stack = std::ranges::find_if(stacks, [](const auto& each) { return !each.empty(); });
        if (stack == stacks.end()) return nullptr;
        Ball* ball = stack->back();
        stack->pop_back();

        const auto group = m_spreadGroups.find(ball->GetUID());
        if (group != m_spreadGroups.end() && grownGroups.contains(group->second)) continue;
        if (!visited.insert(ball).second) continue;
        if (ball->GetSpreadingType() == 0) return ball;
        for (std::size_t i = 0; i < kFlows.size(); ++i) {
            const Cell next = Towards(*ball, kFlows[i]);
            if (CanSpread(source->GetSpreadingType(), next)) stacks[i].push_back(m_delegate->GetBubbleAt(next));
        }
    }
}
