#include "engine/actions/RunningActions.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

std::vector<std::unique_ptr<RunningActions>>& all() {
    static auto* sets = new std::vector<std::unique_ptr<RunningActions>>;
    return *sets;
}

unsigned g_round = 0;

}  // namespace

bool Step::advance(Node& target, double elapsed) {
    const bool ended = elapsed + kTimeTolerance >= m_duration;
    show(target, ended ? 1 : std::max(0.0f, static_cast<float>(elapsed / m_duration)));
    return ended;
}

RunningActions& RunningActions::of(Node& node) {
    if (!node.m_actions) {
        node.m_actions = all().emplace_back(std::make_unique<RunningActions>()).get();
        node.m_actions->node = &node;
    }
    return *node.m_actions;
}

void RunningActions::add(Action action, int tag) {
    action.step().start(*node);
    entries.push_back(std::make_shared<Entry>(Entry{std::move(action), tag, g_round}));
}

RunningActions::Entry* RunningActions::find(int tag) const {
    const auto entry = std::ranges::find(entries, tag, &Entry::tag);
    return entry == entries.end() ? nullptr : entry->get();
}

void RunningActions::stop(Entry& entry) {
    if (std::exchange(entry.ended, true)) return;
    const auto place = std::ranges::find(entries, &entry, &std::shared_ptr<Entry>::get);
    // What the action holds is let go only after the lists are in order again.
    const auto stopped = std::move(*place);
    entries.erase(place);
    if (entries.empty()) std::exchange(node, nullptr)->m_actions = nullptr;
}

void RunningActions::stopAll() {
    while (!entries.empty()) stop(*entries.back());
}

void RunningActions::tick(float seconds) {
    // Callbacks may stop and start actions of this very node, so the round walks a copy.
    static auto& due = *new std::vector<std::shared_ptr<Entry>>;
    due = entries;
    Node& target = *node;
    for (const auto& entry : due) {
        if (entry->ended || entry->startedInRound == g_round || !target.isRunning()) continue;
        entry->elapsed += seconds;
        if (entry->action.step().advance(target, entry->elapsed)) stop(*entry);
    }
    due.clear();
}

void RunningActions::tickAll(float seconds) {
    ++g_round;
    // Nodes that get their first action during the round lie beyond `count` and wait for the next.
    for (std::size_t i = 0, count = all().size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
        RunningActions& set = *all()[i];
        if (set.node && set.node->isRunning()) set.tick(seconds);
    }
    std::erase_if(all(), [](const auto& set) { return !set->node; });
}

}  // namespace engine
