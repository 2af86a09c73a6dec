/*
 * Maps a colour code to its look and to the name of its sprite frame. The table is indexed by
 * code, so its rows must keep the order of BallColor, and BallFrameName goes through LookOf to
 * share its fallback.
 */
#include "Classes/board/BallLook.h"

#include <fmt/core.h>

#include <iterator>

#include "Classes/board/BallColor.h"

namespace {

// By colour code.
// clang-format off
constexpr BallLook kLooks[] = {
    // frame        tint             score shadow    score text
    {"none",        {220, 220, 220}, {0, 0, 0},      {220, 220, 220}},
    {"darkblue",    {78, 170, 242},  {25, 48, 90},   {77, 133, 216}},
    {"pink",        {190, 72, 223},  {92, 19, 108},  {214, 109, 206}},
    {"lightblue",   {255, 80, 193},  {148, 62, 117}, {255, 148, 216}},
    {"yellow",      {231, 189, 17},  {140, 60, 11},  {255, 153, 21}},
    {"green",       {18, 164, 1},    {45, 88, 24},   {94, 186, 89}},
    {"red",         {255, 44, 0},    {111, 14, 7},   {235, 76, 76}},
    {"dark",        {170, 168, 138}, {0, 0, 0},      {170, 168, 138}},
    {"multicolor",  {198, 198, 198}, {0, 0, 0},      {198, 198, 198}},
    {"diamond",     {198, 198, 198}, {0, 0, 0},      {198, 198, 198}},
    {"transparent", {198, 198, 198}, {0, 0, 0},      {198, 198, 198}},
    {"transparent", {198, 198, 198}, {0, 0, 0},      {198, 198, 198}},
    {"none",        {220, 220, 220}, {20, 20, 20},   {100, 100, 100}},
};
// clang-format on

const char* SuffixOf(BallVariant variant) {
    switch (variant) {
        case BallVariant::Half: return "_half";
        case BallVariant::Wrap: return "_wrap";
        case BallVariant::WrapHalf: return "_wrap_half";
        case BallVariant::Candy: return "_candy";
        default: return "";
    }
}

}  // namespace

const BallLook& LookOf(int code) {
    // The table has 13 rows for codes 0 to 12, so -1 and 13 both give row 0. std::ssize is signed,
    // which keeps the comparison with an int signed too.
    return kLooks[code >= 0 && code < std::ssize(kLooks) ? code : kColorNone];
}

std::string BallFrameName(int code, BallVariant variant) {
    // Code 2 with WrapHalf gives "pink_wrap_half.png"; code 7 gives "dark.png" for every variant.
    return fmt::format("{}{}.png", LookOf(code).frameStem, IsPlainColor(code) ? SuffixOf(variant) : "");
}
