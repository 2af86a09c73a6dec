#pragma once

#include <memory>

namespace engine {

template <auto Free>
struct FreeWith {
    void operator()(auto* handle) const { Free(handle); }
};

// Sole ownership of a C library's handle: `using Surface = Handle<SDL_Surface, SDL_FreeSurface>;`
template <class T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace engine
