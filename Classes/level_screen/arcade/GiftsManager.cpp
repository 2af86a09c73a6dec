/*
 * Draws gifts by weight, picking evenly from the lots that AddGift lays in.
 */
#include "Classes/level_screen/arcade/GiftsManager.h"

#include <algorithm>

#include "engine/core/Random.h"

using namespace engine;

void GiftsManager::AddGift(int weight, const std::string& name) {
    // The size is the new gift's index only until the gift is appended below.
    m_slots.insert(m_slots.end(), weight + 1, static_cast<int>(m_gifts.size()));
    m_gifts.emplace_back(name, weight);
}

bool GiftsManager::IsRandomGift(int bubbles) const {
    constexpr int kBubblesPerGift = 800;
    // 100 bubbles give one chance in 8; above 400 a gift is certain.
    return bubbles > 0 && random::below(std::max(kBubblesPerGift / bubbles, 1)) == 0;
}

std::string GiftsManager::GetRandomGift() const {
    return m_gifts[m_slots[random::below(m_slots.size())]].first;
}
