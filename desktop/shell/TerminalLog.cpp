#include "desktop/shell/TerminalLog.h"

#include <dlfcn.h>

#include <array>
#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// The display library opens the sound library by this name, and so finds the copy that is open here.
constexpr const char* kSoundLibrary = "libasound.so.2";

using SoundLibraryHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                     ...);

// The sound library hands its message over as printf's arguments.
void logSoundLibrary(const char* file, int line, const char* function, int /*error*/, const char* format, ...) {
    std::array<char, 512> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    log::info("sound library: {}:{} ({}) {}", file ? file : "", line, function ? function : "", text.data());
}

void routeSoundLibraryMessages() {
    // It stays open for as long as the program runs, so that the handler does too.
    void* library = dlopen(kSoundLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    using SetHandler = int (*)(SoundLibraryHandler);
    if (auto* setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
        setHandler(logSoundLibrary);
    }
}

}  // namespace

void setUpTerminalLog(bool everything) {
    log::setThreshold(everything ? log::Level::Info : log::Level::Warning);
    routeSoundLibraryMessages();
}
