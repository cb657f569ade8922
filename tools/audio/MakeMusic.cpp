// Composes one piece of the game's music, renders it through a General MIDI soundfont and writes it as
// Ogg Vorbis under the data folder: jadewell_music SOUNDFONT DATA_FOLDER PIECE_PATH [--wav FILE].

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/audio/FluidRenderer.h"
#include "tools/audio/MusicCatalog.h"
#include "tools/audio/SignalStats.h"
#include "tools/audio/VorbisCodec.h"
#include "tools/audio/WavFile.h"

namespace {

constexpr float kMusicQuality = 0.3f;
constexpr float kMusicPeak = 0.89f;
constexpr double kReverbTailSeconds = 2.5;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string_view(argv[4]) == "--wav")) {
        std::fprintf(stderr, "usage: %s SOUNDFONT DATA_FOLDER PIECE_PATH [--wav FILE]\n", argv[0]);
        return 2;
    }
    const jw::audiogen::PieceRecipe* piece = jw::audiogen::FindPiece(argv[3]);
    if (piece == nullptr) {
        std::fprintf(stderr, "no piece is called %s\n", argv[3]);
        return 2;
    }
    auto rendered =
        jw::audiogen::RenderScore(jw::audiogen::ComposePiece(*piece), argv[1], kReverbTailSeconds);
    if (!rendered) {
        std::fprintf(stderr, "could not render %s with %s\n", argv[3], argv[1]);
        return 1;
    }
    jw::audiogen::ScaleToPeak(*rendered, kMusicPeak);
    const std::filesystem::path output = std::filesystem::path(argv[2]) / (std::string(piece->path) + ".ogg");
    if (!jw::audiogen::WriteOggVorbis(*rendered, output, kMusicQuality)) return 1;
    if (argc == 6 && !jw::audiogen::WriteWav(*rendered, argv[5])) return 1;
    const jw::audiogen::SignalStats stats = jw::audiogen::MeasureSignal(*rendered);
    std::printf("%-34s %6.1f s  peak %.3f  rms %.3f  centroid %5.0f Hz\n", argv[3], stats.seconds, stats.peak,
                stats.rms, stats.centroidHz);
    return 0;
}
