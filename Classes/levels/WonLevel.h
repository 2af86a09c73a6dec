#pragma once

#include <optional>

// The result of a won level. The win is the player's from the moment that the rules find it, so it is kept in the
// player's store at once, together with the result itself, which the map shows when it next opens unless it has
// already. An end of the game at any moment in between loses neither the win nor the showing of it.
struct WonLevel {
    // From 1.
    int level = 0;
    int score = 0;
    int stars = 0;
    // No score of 1 or more was stored for the level before this win.
    bool firstWin = false;
    // For the post-level popup.
    bool goalMet = true;
    int goalAmount = 0;
    int icesLeft = 0;
    int dollsLeft = 0;

    // Whether the store holds no win of the level yet.
    static bool IsFirstWin(int level);

    // In one change of the store: the score where it beats the stored one, with the stars where they are more, and
    // this result as the one to show. A later, better score of the same win replaces both.
    void Keep() const;

    // The result that the map has yet to show. One that the game could not have written is refused and dropped.
    static std::optional<WonLevel> Unshown();
    // The map has shown it. Flushes.
    static void Shown();
};
