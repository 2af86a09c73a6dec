// zantovi-embed ASSETS DRAWING OUT.cpp CONSTANT=PICTURE...
// Writes pictures of a drawing as C++ constants, each the Base64 text of its gzipped PNG.

#include <gio/gio.h>

#include <algorithm>
#include <span>

#include "engine/core/Handle.h"
#include "tools/bake/art/Drawing.h"
#include "tools/bake/core/Disk.h"
#include "tools/bake/core/Text.h"

using namespace bake;

namespace {

std::string gzipped(const std::string& bytes) {
    constexpr size_t kRoomForFraming = 1024;
    const engine::Handle<GZlibCompressor, g_object_unref> zipper(
        g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, 9));
    // The result is made in a single call, so the buffer must hold all of it. 10,000 bytes get
    // room for 21,024, and the fixed part leaves space for the gzip header and trailer even when
    // the input is tiny.
    std::string packed(2 * bytes.size() + kRoomForFraming, '\0');
    gsize read = 0;
    gsize written = 0;
    g_converter_convert(G_CONVERTER(zipper.get()), bytes.data(), bytes.size(), packed.data(), packed.size(),
                        G_CONVERTER_INPUT_AT_END, &read, &written, nullptr);
    // Cuts off the room that was not used.
    packed.resize(written);
    return packed;
}

std::string constantFor(const std::string& request, const std::vector<Picture>& pictures, Problems& problems) {
    // "kIcon=icon" defines the constant `kIcon` from the picture "icon".
    const size_t equals = request.find('=');
    const std::string name = request.substr(equals + 1);
    const auto picture = std::ranges::find(pictures, name, &Picture::name);
    if (picture == pictures.end()) {
        problems.add(0, "has no picture \"{}\"", name);
        return {};
    }
    // A const at namespace scope is private to its file unless it is also extern. Base64 has no
    // quotes or backslashes, so the text needs no escaping.
    return fmt::format("extern const std::string_view {} = \"{}\";\n", request.substr(0, equals),
                       toBase64(gzipped(picture->render(1, problems).toPng())));
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kFirstRequest = 4;
    // The program's name and three arguments come before the first request, and there must be at
    // least one request.
    if (argc <= kFirstRequest) {
        fmt::print(stderr, "Usage: zantovi-embed ASSETS DRAWING OUT.cpp CONSTANT=PICTURE...\n");
        return EXIT_FAILURE;
    }
    Plan plan(argv[1]);
    Problems problems(argv[2]);
    const auto shared = Drawing::loadShared(plan);
    const auto drawing = Drawing::load(*shared, problems);
    // When the drawing fails to load, the list is empty and each request adds a problem of its
    // own.
    const auto pictures = drawing ? drawing->pictures(problems) : std::vector<Picture>{};

    std::string code = "#include <string_view>\n";
    for (const char* request : std::span(argv, argc).subspan(kFirstRequest)) {
        // A failed request adds no code, but the loop goes on to show the problems of the others.
        // The incomplete code is not written, as any problem prevents that below.
        code += constantFor(request, pictures, problems);
    }
    // An unchanged file keeps its date, so that nothing is linked again.
    if (!problems.any() && readFile(argv[3]) != code && !writeFile(argv[3], code)) {
        problems.add(0, "cannot write {}", argv[3]);
    }
    // The exit code tells the build of a failure, even when some of the pictures were fine.
    for (const std::string& message : problems.messages()) fmt::print(stderr, "{}\n", message);
    return problems.any() ? EXIT_FAILURE : EXIT_SUCCESS;
}
