// Composes one piece of the game's music, renders it through a General MIDI soundfont and writes it as
// Ogg Vorbis under the data folder:
//   jadewell_music SOUNDFONT DATA_FOLDER PIECE_PATH [--web-copy FOLDER] [--wav FILE]
// --web-copy also writes the smaller copy that the browser build downloads, under FOLDER.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/audio/FluidRenderer.h"
#include "tools/audio/MusicCatalog.h"
#include "tools/audio/SignalStats.h"
#include "tools/audio/VorbisCodec.h"
#include "tools/audio/WavFile.h"

namespace {

constexpr float kMusicQuality = 0.3f;
// The browser downloads its music, so its copy is encoded from the same rendering at Vorbis's quality 2,
// nominally 96 kb/s in stereo (these pieces come to 82 kb/s on average there, 100 kb/s at the desktop's 3).
constexpr float kWebMusicQuality = 0.2f;
constexpr float kMusicPeak = 0.89f;
constexpr double kReverbTailSeconds = 2.5;

struct Options {
    std::string webCopyFolder;
    std::string wavFile;
};

// The options after the three arguments, each a name and a value; nothing when one is unknown.
std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 4; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (i + 1 == argc) return std::nullopt;
        if (name == "--web-copy")
            options.webCopyFolder = argv[i + 1];
        else if (name == "--wav")
            options.wavFile = argv[i + 1];
        else
            return std::nullopt;
    }
    return options;
}

std::filesystem::path PieceFile(const std::filesystem::path& folder, const jw::audiogen::PieceRecipe& piece) {
    return folder / (std::string(piece.path) + ".ogg");
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = argc >= 4 ? ReadOptions(argc, argv) : std::nullopt;
    if (!options) {
        std::fprintf(stderr, "usage: %s SOUNDFONT DATA_FOLDER PIECE_PATH [--web-copy FOLDER] [--wav FILE]\n",
                     argv[0]);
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
    if (!jw::audiogen::WriteOggVorbis(*rendered, PieceFile(argv[2], *piece), kMusicQuality)) return 1;
    if (!options->webCopyFolder.empty() &&
        !jw::audiogen::WriteOggVorbis(*rendered, PieceFile(options->webCopyFolder, *piece), kWebMusicQuality))
        return 1;
    if (!options->wavFile.empty() && !jw::audiogen::WriteWav(*rendered, options->wavFile)) return 1;
    const jw::audiogen::SignalStats stats = jw::audiogen::MeasureSignal(*rendered);
    std::printf("%-34s %6.1f s  peak %.3f  rms %.3f  centroid %5.0f Hz\n", argv[3], stats.seconds, stats.peak,
                stats.rms, stats.centroidHz);
    return 0;
}
