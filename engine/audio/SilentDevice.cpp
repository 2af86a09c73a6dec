/*
 * Times sounds instead of playing them. Loading works out a sound's length from its Ogg Vorbis
 * bytes, playing notes that length and the moment, and a channel is busy while some of it is left.
 * Time comes from `clock`, so under a simulated clock sounds end by simulated time. A sound has to
 * be loaded before it is played, since `play` reads no file.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"

namespace engine {
namespace {

// The little-endian number of `size` bytes at `offset`; 0 when the bytes end before it does.
std::uint64_t numberAt(std::string_view bytes, std::size_t offset, std::size_t size) {
    if (offset + size > bytes.size()) return 0;
    // Goes from the last byte to the first, so that the first ends up lowest: 44 AC 00 00 gives
    // 0xAC44, or 44100.
    std::uint64_t value = 0;
    while (size-- > 0) value = value << 8 | static_cast<std::uint8_t>(bytes[offset + size]);
    return value;
}

// The first packet states the sample rate, and the last page how many samples there are.
std::optional<double> oggMilliseconds(std::string_view bytes) {
    // The explicit length keeps the zero byte, at which a plain literal would end.
    constexpr std::string_view kPageMark{"OggS\0", 5};
    constexpr std::size_t kRateOffset = 12;
    constexpr std::size_t kSampleCountOffset = 6;

    const std::size_t identification = bytes.find("\x01vorbis");
    if (!bytes.starts_with(kPageMark) || identification == std::string_view::npos) return std::nullopt;
    const std::uint64_t rate = numberAt(bytes, identification + kRateOffset, 4);
    const std::uint64_t samples = numberAt(bytes, bytes.rfind(kPageMark) + kSampleCountOffset, 8);
    if (rate == 0) return std::nullopt;
    return 1000.0 * static_cast<double>(samples) / static_cast<double>(rate);
}

class SilentDevice : public AudioDevice {
public:
    bool load(const std::string& path, bool) override {
        const auto length = oggMilliseconds(files::readPath(path).value_or(""));
        if (length) m_lengths[path] = *length;
        return length.has_value();
    }

    void play(int channel, const std::string& path, bool looping, double) override {
        // Elapsed time never uses up a loop's infinite length. A path that was not loaded gets
        // length 0, so its channel is not busy.
        m_channels[channel] = {looping ? HUGE_VAL : m_lengths[path], clock::nowMilliseconds(), false};
    }

    void stop(int channel) override {
        Channel& stopped = m_channels[channel];
        if (channel == kMusicChannel) {
            stopped = {};
        } else {
            // An effect stays busy for its fade, or for less if it would end sooner; this also
            // gives a loop an end.
            stopped = {std::min(stopped.leftNow(), 1000 * Audio::kFadeSeconds), clock::nowMilliseconds(), false};
        }
    }

    void setPaused(int channel, bool paused) override {
        // The time left is worked out under the old state: a 500 ms sound paused after 200 ms
        // keeps 300, and counts down from there once resumed.
        m_channels[channel] = {m_channels[channel].leftNow(), clock::nowMilliseconds(), paused};
    }

    bool isBusy(int channel) const override { return m_channels[channel].leftNow() > 0; }

private:
    // How many milliseconds of the sound were left at the moment `since`.
    struct Channel {
        double left = 0;
        std::int64_t since = 0;
        bool paused = true;

        double leftNow() const { return paused ? left : left - static_cast<double>(clock::nowMilliseconds() - since); }
    };

    std::map<std::string, double> m_lengths;
    std::array<Channel, kMusicChannel + 1> m_channels;
};

}  // namespace

std::unique_ptr<AudioDevice> makeSilentDevice() {
    return std::make_unique<SilentDevice>();
}

}  // namespace engine
