#pragma once

#include <vector>

#include "engine/core/Geometry.h"

// Where the pictures of the friends who stand at a level hang beside its button.
//
// They go across the road from the button, so that the road itself stays clear. A place must keep the pictures on the
// screen, off every other button, and plainly nearer their own button than any other, so that it is plain which level
// they mean. Among such places, one that also keeps them clear of the scenery (the attractions, and the avatar with its
// marker) wins; when neither side of the road will do, the places turned a little further round the button are tried.
// Where the scenery is in the way of every one of them, a place slid aside just out from behind it will do too.
// All in the coordinates of the map.
namespace friends_placement {

// The pictures grow by this factor as they pulse, and need that much room.
inline constexpr float kPulse = 1.07f;

struct Surroundings {
    // The button of the pictures' own level.
    engine::Rect own;
    // Which way the road runs at that button, from the one before it to the one after it.
    engine::Point along;
    // The buttons of the other levels, and the gates.
    std::vector<engine::Rect> buttons;
    // What the pictures should not hide behind, nor cover: attractions, and the avatar with its marker.
    std::vector<engine::Rect> scenery;
    // Where the avatar may come to stand before long. Clear of that is better, but clear of the scenery comes first.
    std::vector<engine::Rect> later;
    float screenWidth = 0;
};

// Where the centre of the pictures goes. `pictures` is their box where they hang before they are placed; of two
// places that are otherwise as good, the one nearer that wins. Where no place will do, the pictures only drop below
// their own button, as far as it takes to leave it in view.
engine::Point PlacePictures(const engine::Rect& pictures, const Surroundings& around);

// Whether pictures with that box come nearer the thing than a place leaves them, as they pulse.
bool Meets(const engine::Rect& pictures, const engine::Rect& thing);

}  // namespace friends_placement
