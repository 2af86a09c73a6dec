/*
 * Picks the two answers that depend on an argument, a pop sound by index and a button picture by
 * boost kind, and makes the one shared instance on first use.
 */
#include "Classes/foundation/shared/SharedFiles.h"

#include <array>

SharedFiles* SharedFiles::getInstance() {
    static auto* instance = new SharedFiles;
    return instance;
}

const char* SharedFiles::GetExplodeSound(int index) const {
    static constexpr std::array kPops{"sounds_ogg/pop0.ogg", "sounds_ogg/pop1.ogg", "sounds_ogg/pop2.ogg",
                                      "sounds_ogg/pop3.ogg", "sounds_ogg/pop4.ogg", "sounds_ogg/pop5.ogg",
                                      "sounds_ogg/pop6.ogg"};
    // Indexes 0 to 6 pick their own clip, while 7 and above, and negative ones, get pop6.
    // std::ssize is signed, so -1 is not turned into a huge unsigned number in the comparison.
    return index >= 0 && index < std::ssize(kPops) ? kPops[index] : kPops.back();
}

std::string SharedFiles::GetBoostImage(BoostTypes kind) const {
    switch (kind) {
        case BoostTypes::Bomb: return GetBombBoostButtonImage();
        case BoostTypes::Fireball: return GetFireBallBoostButtonImage();
        case BoostTypes::Sniper: return GetSniperBoostButtonImage();
        case BoostTypes::Multicolor:
        case BoostTypes::RainbowBubbles: return GetMulticolorBoostButtonImage();
        case BoostTypes::Armageddon: return GetArmaggedonBoostButtonImage();
        case BoostTypes::SuperBomb: return GetSuperBombBoostButtonImage();
        // An empty string, not a null pointer, since a std::string must not be built from null.
        default: return {};
    }
}
