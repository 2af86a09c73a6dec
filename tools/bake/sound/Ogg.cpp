/*
 * Encodes stereo samples as Ogg Vorbis in memory. Samples pass through the Vorbis analysis, which
 * yields blocks, then packets, which the Ogg stream gathers into pages that are added to one
 * string. The constructor writes the headers, and `encode` ends the stream, so an Encoder serves
 * for one sound.
 */
#include "tools/bake/sound/Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>

#include "engine/core/Handle.h"

namespace bake {
namespace {

constexpr float kQuality = 0.6f;
constexpr size_t kSamplesAtOnce = 4096;

class Encoder {
public:
    explicit Encoder(vorbis_info& info) {
        vorbis_analysis_init(&m_analysis, &info);
        vorbis_block_init(&m_analysis, &m_block);
        // A fixed serial number, so that equal samples give equal bytes.
        ogg_stream_init(&m_stream, 1);

        vorbis_comment noComment{};
        std::array<ogg_packet, 3> headers;
        vorbis_analysis_headerout(&m_analysis, &noComment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) ogg_stream_packetin(&m_stream, &header);
        // A flush closes the page early, because Vorbis wants its audio to begin on a fresh one.
        takePages(ogg_stream_flush);
    }

    ~Encoder() {
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_analysis);
    }

    std::string encode(const Stereo& sound) {
        // The left side sets the length, so the right must have at least as many samples.
        for (size_t at = 0; at < sound.left.size(); at += kSamplesAtOnce) {
            const int count = static_cast<int>(std::min(kSamplesAtOnce, sound.left.size() - at));
            float** sides = vorbis_analysis_buffer(&m_analysis, count);
            std::copy_n(&sound.left[at], count, sides[0]);
            std::copy_n(&sound.right[at], count, sides[1]);
            submit(count);
        }
        // No samples mark the end.
        submit(0);
        takePages(ogg_stream_flush);
        return m_bytes;
    }

private:
    void submit(int count) {
        vorbis_analysis_wrote(&m_analysis, count);
        // The analysis holds samples back until a block is full, so one call may give no block or
        // several.
        while (vorbis_analysis_blockout(&m_analysis, &m_block) == 1) {
            ogg_packet packet;
            vorbis_analysis(&m_block, &packet);
            ogg_stream_packetin(&m_stream, &packet);
            takePages(ogg_stream_pageout);
        }
    }

    void takePages(int (*nextPage)(ogg_stream_state*, ogg_page*)) {
        for (ogg_page page; nextPage(&m_stream, &page) != 0;) {
            // The page only points into the stream's memory, so its bytes are copied before the
            // next call.
            m_bytes.append(page.header, page.header + page.header_len);
            m_bytes.append(page.body, page.body + page.body_len);
        }
    }

    vorbis_dsp_state m_analysis;
    vorbis_block m_block;
    ogg_stream_state m_stream;
    std::string m_bytes;
};

}  // namespace

std::string encodeOgg(const Stereo& sound) {
    vorbis_info info;
    vorbis_info_init(&info);
    const engine::Handle<vorbis_info, vorbis_info_clear> clearAtEnd(&info);
    if (vorbis_encode_init_vbr(&info, 2, kSampleRate, kQuality) != 0) return {};
    // The analysis keeps a pointer to `info`; this temporary is gone before `info` is cleared.
    return Encoder(info).encode(sound);
}

}  // namespace bake
