// Any bytes as the store's file. They decode to nothing, or to values that are written back the same way again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/storage/StoreFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto values = engine::decodeStore({reinterpret_cast<const char*>(data), size});
    if (!values) return 0;
    const std::string written = engine::encodeStore(*values);
    const auto reread = engine::decodeStore(written);
    if (!reread || engine::encodeStore(*reread) != written) std::abort();
    return 0;
}
