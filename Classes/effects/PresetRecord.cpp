/*
 * Turns a preset record into a configured emitter. ApplyPreset copies the settings, scales the
 * sizes, derives the emission rate and then looks for a picture: first under the texture's file
 * name, then in the embedded copy, which passes through DecodeBase64 and Gunzip. Problems are
 * reported under the preset's name.
 */
#include "Classes/effects/PresetRecord.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>

#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr double kAuthoredBallWidth = 38;

// Gathers 6 bits per digit and emits a byte once 8 are there: "TWFu" gives "Man". Any character
// outside the alphabet, a line break included, rejects the whole text; leftover bits at the end
// are dropped.
std::optional<std::string> DecodeBase64(std::string_view text) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    while (text.ends_with('=')) text.remove_suffix(1);
    std::string bytes;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char digit : text) {
        const size_t value = kDigits.find(digit);
        if (value == std::string_view::npos) return std::nullopt;
        bits = bits << 6 | value;
        bitCount += 6;
        if (bitCount < 8) continue;
        bitCount -= 8;
        bytes += static_cast<char>(bits >> bitCount);
    }
    return bytes;
}

std::optional<std::string> Gunzip(std::string_view packed) {
    constexpr int kGzipFraming = 16;
    // The members not named become zero, which makes zlib use its default allocators.
    z_stream stream{.next_in = reinterpret_cast<const Bytef*>(packed.data()),
                    .avail_in = static_cast<uInt>(packed.size())};
    std::string bytes;
    // Adding 16 to the window bits makes zlib accept gzip framing only.
    int status = inflateInit2(&stream, MAX_WBITS + kGzipFraming);
    // Runs until the stream ends or fails. Truncated data stops it too, with Z_BUF_ERROR once no
    // progress is possible, and so gives no result rather than half a picture.
    while (status == Z_OK) {
        std::array<char, 4096> chunk;
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        bytes.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? std::optional(bytes) : std::nullopt;
}

// Reports under the preset's name unless the condition holds, and answers it.
bool Require(bool condition, const PresetRecord& record, std::string_view problem) {
    return condition || log::check(false, fmt::format("{}: {}", record.name, problem));
}

// Reports under the preset's name, and answers null.
Texture* Refuse(const PresetRecord& record, std::string_view problem) {
    Require(false, record, problem);
    return nullptr;
}

Texture* DecodeEmbeddedImage(const PresetRecord& record) {
    const auto packed = DecodeBase64(record.embeddedImage);
    if (!packed) return Refuse(record, "error decoding textureImageData");
    const auto picture = Gunzip(*packed);
    if (!picture) return Refuse(record, "error ungzipping textureImageData");
    // Added under the file's name, the same key LoadQuietly asks the cache for.
    Texture* texture = textures().addEncoded(record.textureFile, *picture);
    Require(texture, record, "error init image with Data");
    return texture;
}

// Null, without the engine's report, when the file is missing.
Texture* LoadQuietly(std::string_view file) {
    return textures().find(file) || files::find(file) ? textures().load(file) : nullptr;
}

}  // namespace

bool ApplyPreset(ParticleSystem& system, const PresetRecord& record) {
    ParticleSettings& settings = system.settings() = record.settings;
    if (record.byBallWidth) {
        // A ball 57 wide gives 57 / 38 = 1.5, so a start size of 20 becomes 30.
        const auto factor = static_cast<float>(SharedMembers::getInstance()->GetBallWidth() / kAuthoredBallWidth);
        settings.startSize.value *= factor;
        settings.endSize.value *= factor;
    }
    system.setPosition(record.position);
    const bool knownMode = settings.mode == EmitterMode::Gravity || settings.mode == EmitterMode::Radius;
    if (!log::check(knownMode, "Invalid emitterType in config file")) return false;
    // Keeps about totalParticles alive at once. The mean life must not be zero.
    settings.emissionRate = settings.totalParticles / settings.life.value;

    Texture* texture = LoadQuietly(record.textureFile);
    if (!texture && !record.embeddedImage.empty()) {
        texture = DecodeEmbeddedImage(record);
        if (!texture) return false;
    }
    system.setTexture(texture);
    Require(texture, record, "error loading the texture");
    return true;
}
