#pragma once

// The colour code of a bubble and of a level's cell. Codes are counted, drawn and permuted, so they travel as ints.
enum BallColor : int {
    kColorBoost = -1,  // The ball that carries a boost; it is given its picture directly.
    kColorNone = 0,    // An empty cell.
    kColorDarkBlue = 1,
    kColorPink = 2,
    kColorLightBlue = 3,
    kColorYellow = 4,
    kColorGreen = 5,
    kColorRed = 6,
    kColorRock = 7,
    kColorMulti = 8,  // Matches any colour.
    kColorDiamond = 9,
    kColorAvatar = 10,
    kColorGift = 11,
    kColorBlackHole = 12,
};

inline constexpr int kPlainColorCount = 6;

// One of the six colours that the cannon shoots.
constexpr bool IsPlainColor(int code) {
    return code >= kColorDarkBlue && code <= kColorRed;
}

// What a blast, a fireball or the sniper can destroy: the plain colours, rocks and multicolour bubbles.
constexpr bool IsBreakableColor(int code) {
    return code >= kColorDarkBlue && code <= kColorMulti;
}

// A clear bubble with a figure inside.
constexpr bool IsAvatarColor(int code) {
    return code == kColorAvatar || code == kColorGift;
}
