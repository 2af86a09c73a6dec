#pragma once

#include <cstddef>

// The allocator's heap: how it is set up for the game, and giving back to the system what the game has freed.
namespace engine::heap {

// Once, at the start. Fresh memory costs page faults, which for one large picture can add up to a whole frame, so a
// large block that one thread frees stays in the heap, where the next one can take it with its pages in place.
void keepLargeBlocks();

// Giving back walks the whole heap while it holds the allocator's lock, which stops every thread that allocates, for
// tens of milliseconds on a large heap and more on a busy machine; and a block whose pages went back costs page faults
// where it is next used, which for a picture's upload is the game's thread. So it is done where the game is at rest:
// as the stage curtain rises over a new screen, once the pictures that the launch loads are in place, and once a
// scrolling view has stopped. It waits for two drawn frames, since the driver lets go of a dropped texture only at its
// next frame, and for as long as pictures are on their way to the renderer, since their decoded copies are freed only
// as they are handed over; then it gives back on a thread of its own, which a frame that allocates nothing does not
// wait for. An ask made meanwhile begins the wait again.
void giveBackSoon();
// Each drawn frame tells the heap at its end, on the game's thread; what is due is given back then, on a thread of its
// own, so that the frame does not wait for it.
void frameDrawn(bool picturesOnTheirWay);
// Whether an ask waits for its frames.
bool isGivingBackDue();
// Returns once what is due has gone back: for reading the memory.
void awaitGivingBack();
// How many frames have been drawn.
unsigned framesDrawn();
// Gives back at once, on this thread, and answers any ask.
void giveBackNow();

// What the game holds from the allocator, in bytes.
std::size_t bytesInUse();

}  // namespace engine::heap
