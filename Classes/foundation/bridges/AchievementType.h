#pragma once

#include <string_view>

// Every achievement, with the number by which the games service knows it. The enumeration and the table of names are
// both made from this one list.
// clang-format off
#define ZANTOVI_ACHIEVEMENTS(ROW) \
    ROW(END_TUTORIAL, 0) \
    ROW(UNLOCK_FIREBALL, 2) ROW(UNLOCK_SNIPER, 3) ROW(UNLOCK_RAINBOW_BUBBLE, 4) \
    ROW(UNLOCK_MAGIC_BUBBLE, 5) \
    ROW(UNLOCK_EPISODE_2, 6) ROW(UNLOCK_EPISODE_3, 7) ROW(UNLOCK_EPISODE_4, 8) \
    ROW(UNLOCK_EPISODE_5, 9) ROW(UNLOCK_EPISODE_6, 10) ROW(UNLOCK_EPISODE_7, 11) \
    ROW(UNLOCK_EPISODE_8, 12) ROW(UNLOCK_EPISODE_9, 13) ROW(UNLOCK_EPISODE_10, 14) \
    ROW(UNLOCK_EPISODE_11, 93) \
    ROW(REACH_1500, 15) ROW(REACH_3000, 16) ROW(REACH_4500, 17) ROW(REACH_6000, 18) \
    ROW(FIREBALL_1, 19) ROW(FIREBALL_2, 20) ROW(FIREBALL_3, 21) ROW(FIREBALL_4, 22) \
    ROW(BUBBLE_DROP_1, 23) ROW(BUBBLE_DROP_2, 24) ROW(BUBBLE_DROP_3, 25) ROW(BUBBLE_DROP_4, 26) \
    ROW(STARS_1_10, 27) ROW(STARS_1_20, 28) ROW(STARS_1_40, 29) ROW(STARS_1_70, 30) ROW(STARS_1_90, 31) \
    ROW(STARS_2_10, 32) ROW(STARS_2_20, 33) ROW(STARS_2_40, 34) ROW(STARS_2_70, 35) ROW(STARS_2_90, 36) \
    ROW(STARS_3_10, 37) ROW(STARS_3_20, 38) ROW(STARS_3_40, 39) ROW(STARS_3_70, 40) ROW(STARS_3_90, 41) \
    ROW(STARS_4_10, 42) ROW(STARS_4_20, 43) ROW(STARS_4_40, 44) ROW(STARS_4_70, 45) ROW(STARS_4_90, 46) \
    ROW(STARS_5_10, 47) ROW(STARS_5_20, 48) ROW(STARS_5_40, 49) ROW(STARS_5_70, 50) ROW(STARS_5_90, 51) \
    ROW(STARS_6_10, 52) ROW(STARS_6_20, 53) ROW(STARS_6_40, 54) ROW(STARS_6_70, 55) ROW(STARS_6_90, 56) \
    ROW(STARS_7_10, 88) ROW(STARS_7_20, 89) ROW(STARS_7_40, 90) ROW(STARS_7_70, 91) ROW(STARS_7_90, 92) \
    ROW(STARS_8_10, 57) ROW(STARS_8_20, 58) ROW(STARS_8_40, 59) ROW(STARS_8_70, 60) ROW(STARS_8_90, 61) \
    ROW(STARS_9_10, 62) ROW(STARS_9_20, 63) ROW(STARS_9_40, 64) ROW(STARS_9_70, 65) ROW(STARS_9_90, 66) \
    ROW(STARS_10_10, 67) ROW(STARS_10_20, 68) ROW(STARS_10_40, 69) ROW(STARS_10_70, 70) ROW(STARS_10_90, 71) \
    ROW(LEVEL_3_STARS_19, 72) ROW(LEVEL_3_STARS_30, 73) ROW(LEVEL_3_STARS_35, 74) \
    ROW(LEVEL_3_STARS_40, 75) ROW(LEVEL_3_STARS_100, 76) ROW(LEVEL_3_STARS_95, 77) \
    ROW(LEVEL_3_STARS_86, 78) ROW(LEVEL_3_STARS_81, 79) ROW(LEVEL_3_STARS_75, 80) \
    ROW(LEVEL_3_STARS_67, 81) ROW(LEVEL_3_STARS_58, 82) ROW(LEVEL_3_STARS_55, 83) \
    ROW(LEVEL_3_STARS_48, 84) \
    ROW(COMBOS_IN_ROW, 85) ROW(BUBBLE_DROP_IN_ROW, 86) ROW(COMBOS_3_IN_ROW, 94) ROW(BUBBLE_DROP_3_IN_ROW, 95) \
    ROW(WORLD_1_ALL_STARS, 96) ROW(WORLD_2_ALL_STARS, 97) ROW(WORLD_3_ALL_STARS, 98) \
    ROW(WORLD_4_ALL_STARS, 99) ROW(WORLD_5_ALL_STARS, 100) ROW(WORLD_6_ALL_STARS, 101) \
    ROW(WORLD_7_ALL_STARS, 102) ROW(WORLD_8_ALL_STARS, 103) ROW(WORLD_9_ALL_STARS, 104) \
    ROW(WORLD_10_ALL_STARS, 105) ROW(WORLD_11_ALL_STARS, 106)
// clang-format on

enum class EAchievementType {
#define ZANTOVI_ENUMERATOR(name, value) name = (value),
    ZANTOVI_ACHIEVEMENTS(ZANTOVI_ENUMERATOR)
#undef ZANTOVI_ENUMERATOR
};

// One row of a table of names. A table ends with a row whose name is empty.
template <class Enum>
struct SStringPair {
    std::string_view name;
    Enum value;
};

struct CEnumMap {
    static const SStringPair<EAchievementType>* implementation();
};

// Looks values up by name in the table that `Map` supplies.
template <class Enum, class Map>
struct CStringPairHandle {
    static const SStringPair<Enum>* getPairList() { return Map::implementation(); }

    // The row of that name, or else the end row.
    static const SStringPair<Enum>& findPair(std::string_view name) {
        const auto* row = getPairList();
        while (!row->name.empty() && row->name != name) ++row;
        return *row;
    }

    // An unknown name answers the end row's value, 0.
    static Enum findValue(std::string_view name) { return findPair(name).value; }
};
