#pragma once

// The kinds of boost. The numbers are stored ("3_boost") and reported, so they never change.
enum class BoostTypes : int {
    None = 0,
    Bomb = 1,      // The cotton-candy pot.
    Fireball = 2,  // The dragon.
    Sniper = 3,    // The soap bubble.
    Multicolor = 4,
    Armageddon = 5,
    SuperBomb = 6,
    MagicBubbles = 7,     // Chosen before a level: some bubbles start as mines.
    RainbowBubbles = 12,  // Chosen before a level: some bubbles start as multicolour.
};

// The boosts that have a button during a level, in the order of the buttons. They are the only ones that a level takes
// from the stock and arms.
inline constexpr BoostTypes kRowBoosts[] = {BoostTypes::Fireball, BoostTypes::Bomb, BoostTypes::Sniper};
