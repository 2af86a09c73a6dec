#pragma once

#include <string>
#include <utility>
#include <vector>

// What a gift bubble may hold. A gift's name is "Points <points>" or "Boost <kind> <amount>".
class GiftsManager {
public:
    virtual ~GiftsManager() = default;

    // A gift of weight w gets w + 1 lots in the draw.
    void AddGift(int weight, const std::string& name);
    // Draws whether a board of so many bubbles has a gift: the fuller it is, the likelier.
    bool IsRandomGift(int bubbles) const;
    // There must be a gift to draw.
    std::string GetRandomGift() const;

private:
    // The lots, as indices of gifts.
    std::vector<int> m_slots;
    std::vector<std::pair<std::string, int>> m_gifts;
};
