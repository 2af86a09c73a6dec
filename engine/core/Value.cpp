/*
 * Finds keys by a linear scan over a vector, which keeps the entries in order and each key unique.
 */
#include "engine/core/Value.h"

#include <algorithm>

namespace engine {

void Dictionary::set(std::string_view key, Ref<Object> value) {
    const auto entry = std::ranges::find(m_entries, key, &Entry::first);
    if (entry == m_entries.end()) {
        m_entries.emplace_back(key, std::move(value));
    } else {
        entry->second = std::move(value);
    }
}

Object* Dictionary::find(std::string_view key) const {
    const auto entry = std::ranges::find(m_entries, key, &Entry::first);
    // Borrowed, and also null when the key holds a null Ref.
    return entry == m_entries.end() ? nullptr : entry->second.get();
}

}  // namespace engine
