#pragma once

#include <memory>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// A sum of ticks may miss a duration by a rounding error; within this many seconds it counts as reached.
inline constexpr double kTimeTolerance = 1e-5;

// The actions that one node is running. Nodes tick in the order in which they got their first action.
struct RunningActions {
    struct Entry {
        Action action;
        int tag;
        unsigned startedInRound;
        double elapsed = 0;
        bool ended = false;
    };

    // The node's set, made if it has none.
    static RunningActions& of(Node& node);
    // Advances every action of every running node. The director calls it.
    static void tickAll(float seconds);

    void add(Action action, int tag);
    Entry* find(int tag) const;
    void stop(Entry& entry);
    void stopAll();

    // Null once the set is empty or the node has gone.
    Node* node = nullptr;
    std::vector<std::shared_ptr<Entry>> entries;

private:
    void tick(float seconds);
};

}  // namespace engine
