#pragma once

#include <array>

// The numbers that several files of the world map share.
namespace world_map {

// The map is laid out in design units, from its bottom left.
inline constexpr int kTileCount = 45;
inline constexpr int kTileUnits = 720;
inline constexpr float kButtonUnits = 80;

// The last level of each world that ends in a gate. The seventh world has none.
inline constexpr std::array kWorldEndLevels{92, 123, 154, 204, 256, 311};
inline constexpr int kGateCount = kWorldEndLevels.size();

// The highest level index whose coins are collected or passed, for each player.
inline constexpr const char* kCoinMarkKey = "last_level_found_coins";

// The digits on the level buttons: an outline, and a face that is tinted.
inline constexpr const char* kNumberFont = "level_font_0.png";
inline constexpr const char* kNumberOverlayFont = "level_font_3.png";
inline constexpr int kNumberCellWidth = 70;
inline constexpr int kNumberCellHeight = 111;

// A level button's tag is its level.
inline constexpr int kStripMenuTag = 12345;
inline constexpr int kSpinnerTag = 6002;
// Added to a level, it tags the friends who stand beside it; added to a world, it tags the gate that closes it.
inline constexpr int kFriendsTagOffset = 9001;
inline constexpr int kGateTagOffset = 300000;
// `star` counts from 0.
constexpr int StarTag(int levelIndex, int star) {
    return levelIndex * 10 + 100001 + star;
}
inline constexpr int kStarsPerLevel = 3;

// How far the avatar's marker bobs above and below its place.
inline constexpr float kHatBob = 3;

// Marks a move of the avatar that the camera follows smoothly, and without hiding the top menu.
inline constexpr int kSmoothCameraTag = 90;

}  // namespace world_map
