#pragma once

#include <algorithm>
#include <vector>

// Listeners in the order of adding, each at most once. The list does not own them.
template <class Listener>
class Listeners {
public:
    void Add(Listener* listener) {
        if (!Contains(listener)) m_listeners.push_back(listener);
    }

    // False when the listener was not there.
    bool Remove(Listener* listener) { return std::erase(m_listeners, listener) > 0; }

    // `tell` may add and remove listeners: one that has been removed is not told any more, a new one not yet.
    void TellEach(const auto& tell) const {
        for (Listener* listener : std::vector(m_listeners)) {
            if (Contains(listener)) tell(*listener);
        }
    }

private:
    bool Contains(Listener* listener) const {
        return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }

    std::vector<Listener*> m_listeners;
};
