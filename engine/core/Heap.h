#pragma once

#include <cstddef>

// The allocator's heap: how it is set up for the game, and giving back to the system what the game has freed.
namespace engine::heap {

// Once, at the start. Fresh memory costs page faults, which for one large picture can add up to a whole frame, so a
// large block that one thread frees stays in the heap, where the next one can take it with its pages in place.
void keepLargeBlocks();

// Gives the system back the pages of the free blocks that the heap keeps, a moment from now, on a thread of its own:
// for after much was freed, such as the copies of a burst of decoded pictures or the textures of a screen. The moment
// lets the driver free what it lets go of only at its next frame; the asks within it are answered together, and it
// begins again with every ask and with every `putOffGivingBack`.
// Callable from any thread, and it costs the caller nothing.
void giveBackSoon();
// While pictures are being loaded and handed to the renderer: what was asked for waits until a moment has passed since
// the last call, since giving back holds the allocator's lock and a frame that uploads would wait for it. Takes no
// lock and allocates nothing.
void putOffGivingBack();
// Returns once what was asked for has been given back.
void awaitGivingBack();
// Gives back at once, on this thread.
void giveBackNow();

// What the game holds from the allocator, in bytes.
std::size_t bytesInUse();

}  // namespace engine::heap
