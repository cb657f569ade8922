/*
 * Turns sound buffers into Ogg Vorbis files and back. Writing builds the whole file in memory: the
 * samples go through libvorbis in blocks, the packets it makes go into an Ogg stream, and the
 * pages of that stream are appended to one byte string, which reaches the disk only at the end.
 * The encoder is set up in a fixed order, and the headers go out before the first sound. Reading
 * decodes piece by piece with vorbisfile and interleaves the channels again.
 */
#include "tools/audio/VorbisCodec.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <string>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace jw::audiogen {

namespace {

constexpr int kStreamSerial = 0x4A574C;
// The most frames handed to the encoder at once; a sound of 2500 frames goes in as 1024, 1024 and
// 452.
constexpr size_t kBlockFrames = 1024;

// The encoder's C state, released in the order that libvorbis asks for.
struct VorbisEncoderState {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once `dsp` and `block` are initialised. When the encoder refuses the format they never
    // are, and the destructor leaves them alone.
    bool analysisReady = false;

    VorbisEncoderState() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, kStreamSerial);
    }
    ~VorbisEncoderState() {
        ogg_stream_clear(&stream);
        if (analysisReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The libvorbis structs point at each other (`dsp` at `info`, `block` at `dsp`), so a copy
    // would still point into the original and release the same memory twice.
    VorbisEncoderState(const VorbisEncoderState&) = delete;
    VorbisEncoderState& operator=(const VorbisEncoderState&) = delete;
};

// Without `flush`, only the pages that libogg considers full come out; with it, the remaining
// packets are forced out on a short page too.
void AppendPages(ogg_stream_state& stream, std::string& bytes, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
        bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

void WriteHeaders(VorbisEncoderState& state, std::string& bytes) {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&state.dsp, &state.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&state.stream, &identification);
    ogg_stream_packetin(&state.stream, &comments);
    ogg_stream_packetin(&state.stream, &codebooks);
    // Vorbis in Ogg wants the first sound packet on a fresh page, so the header page is closed
    // here even though it is not full.
    AppendPages(state.stream, bytes, true);
}

// Has to follow each vorbis_analysis_wrote call. The samples just added may complete no block or
// several, so both loops run until libvorbis has nothing more to give.
void DrainBlocks(VorbisEncoderState& state, std::string& bytes) {
    while (vorbis_analysis_blockout(&state.dsp, &state.block) == 1) {
        vorbis_analysis(&state.block, nullptr);
        vorbis_bitrate_addblock(&state.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&state.dsp, &packet)) {
            ogg_stream_packetin(&state.stream, &packet);
            AppendPages(state.stream, bytes, false);
        }
    }
}

void FeedSamples(VorbisEncoderState& state, const AudioBuffer& buffer, std::string& bytes) {
    const size_t frames = buffer.Frames();
    for (size_t start = 0; start < frames; start += kBlockFrames) {
        const size_t count = std::min(kBlockFrames, frames - start);
        float** planes = vorbis_analysis_buffer(&state.dsp, static_cast<int>(count));
        for (size_t frame = 0; frame < count; ++frame) {
            for (int channel = 0; channel < buffer.channels; ++channel) {
                // From interleaved to one plane per channel: in stereo, frame 3 of channel 1 is
                // sample 3 * 2 + 1 = 7.
                planes[channel][frame] = buffer.samples[(start + frame) * buffer.channels + channel];
            }
        }
        vorbis_analysis_wrote(&state.dsp, static_cast<int>(count));
        DrainBlocks(state, bytes);
    }
    // A count of zero tells libvorbis that the sound is over, so that it gives out its last blocks
    // and marks the end of the stream. An empty buffer comes straight here.
    vorbis_analysis_wrote(&state.dsp, 0);
    DrainBlocks(state, bytes);
    AppendPages(state.stream, bytes, true);
}

}  // namespace

bool WriteOggVorbis(const AudioBuffer& buffer, const std::filesystem::path& path, float quality) {
    VorbisEncoderState state;
    if (vorbis_encode_init_vbr(&state.info, buffer.channels, buffer.sampleRate, quality) != 0) {
        DebugLog("Vorbis encoder refused the format for " + path.string());
        return false;
    }
    vorbis_comment_add_tag(&state.comment, "ENCODER", "jadewell audio tools");
    // Reads the settings that vorbis_encode_init_vbr put into `info`, so it cannot move above that
    // call.
    vorbis_analysis_init(&state.dsp, &state.info);
    vorbis_block_init(&state.dsp, &state.block);
    state.analysisReady = true;

    std::string bytes;
    WriteHeaders(state, bytes);
    FeedSamples(state, buffer, bytes);
    // A folder that cannot be made shows up as the failed write just below, which says why.
    std::error_code folderError;
    std::filesystem::create_directories(path.parent_path(), folderError);
    return WriteFileAtomically(path, bytes);
}

std::optional<AudioBuffer> ReadOggVorbis(const std::filesystem::path& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
    const vorbis_info* info = ov_info(&file, -1);
    AudioBuffer buffer;
    buffer.sampleRate = static_cast<int>(info->rate);
    buffer.channels = info->channels;
    int section = 0;
    float** planes = nullptr;
    long frames = 0;
    while ((frames = ov_read_float(&file, &planes, 4096, &section)) > 0) {
        for (long frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < buffer.channels; ++channel) {
                buffer.samples.push_back(planes[channel][frame]);
            }
        }
    }
    ov_clear(&file);
    // Zero frames means the end of the file, a negative count an error in the stream; then the
    // part decoded so far is dropped.
    if (frames < 0) return std::nullopt;
    return buffer;
}

}  // namespace jw::audiogen
