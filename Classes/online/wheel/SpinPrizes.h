#pragma once

#include "Classes/foundation/BoostTypes.h"

enum class ESpinPrizes {
    Nothing,
    CottonCandy,
    MagicBubbles,
    SoapBubble,
    Fireball,
    RainbowBubbles,
    FullLife,
    Coins3,
    Coins9,
    Coins20,
    Coins150,
    Coins1000,
};

struct SpinPrize {
    const char* text;
    // The cell of the wheel's picture sheet that the column stops on.
    int sheetIndex;
    BoostTypes boost;
    int boosts;
    int coins;
};

const SpinPrize& DescribePrize(ESpinPrizes prize);
