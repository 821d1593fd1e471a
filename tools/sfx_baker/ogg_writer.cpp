/*
 * Turns interleaved float samples into a complete Ogg Vorbis file in memory. Samples go through
 * libvorbis in chunks and come out as packets, which libogg gathers into pages that are appended
 * to one byte vector. The library state lives in a single object whose destructor releases it,
 * also when an exception leaves the encoder.
 */
#include "tools/sfx_baker/ogg_writer.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace hexpop::sfx {

namespace {

// libvorbis's state, released whatever happens.
struct VorbisEncoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once the matching init calls have run, so the destructor clears only what exists: a
    // refused setup throws while both are still false.
    bool analysis = false;
    bool ogg = false;
    VorbisEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~VorbisEncoder() {
        // Released in reverse order of setup; the block and dsp state refer to `info`, which
        // therefore goes last.
        if (ogg) ogg_stream_clear(&stream);
        if (analysis) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;
};

// A page is two separate buffers owned by libogg, so both are copied out before the next page is
// requested.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels, int sample_rate,
                                          float quality) {
    if (channels < 1 || channels > 2) throw std::invalid_argument("Ogg Vorbis: channels must be 1 or 2");
    VorbisEncoder enc;
    if (vorbis_encode_init_vbr(&enc.info, channels, sample_rate, quality) != 0) {
        throw std::runtime_error("Ogg Vorbis: the encoder refused the channel count, rate or quality");
    }
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "hexpop-sfx-baker");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    enc.analysis = true;
    ogg_stream_init(&enc.stream, 0x68657870);  // fixed serial: reproducible bytes
    enc.ogg = true;

    std::vector<std::uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
    // Vorbis requires these three header packets first and in this order.
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&enc.stream, &page) != 0) Append(out, page);  // audio starts on a fresh page

    const auto ch = static_cast<std::size_t>(channels);
    // Integer division: five stereo samples make two frames and the odd one is left out.
    const std::size_t frames = samples.size() / ch;
    constexpr std::size_t kChunk = 4096;
    // 10000 frames go in as 4096, 4096 and 1808, followed by a pass with n = 0. Empty input goes
    // straight to that last pass.
    for (std::size_t at = 0;; at += kChunk) {
        const std::size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
            for (std::size_t f = 0; f < n; ++f) {
                for (std::size_t c = 0; c < ch; ++c) buffer[c][f] = samples[(at + f) * ch + c];
            }
        }
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));  // 0: the end of the stream
        // One chunk may complete several blocks or none, so each stage is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet) != 0) {
                ogg_stream_packetin(&enc.stream, &packet);
                while (ogg_stream_pageout(&enc.stream, &page) != 0) Append(out, page);
            }
        }
        // Tested after the drain, because announcing the end releases the final blocks.
        if (n == 0) break;
    }
    while (ogg_stream_flush(&enc.stream, &page) != 0) Append(out, page);
    return out;
}

}  // namespace hexpop::sfx
