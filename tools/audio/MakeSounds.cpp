// Writes every effect clip of the game as Ogg Vorbis under the data folder given on the command line.
// With --wav DIR it also writes WAVE copies for checking with other tools.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/audio/SignalStats.h"
#include "tools/audio/SoundCatalog.h"
#include "tools/audio/VorbisCodec.h"
#include "tools/audio/WavFile.h"

namespace {

constexpr float kEffectQuality = 0.4f;

// The Ogg file and the optional WAVE copy get the same rendered samples. The statistics are
// measured on that buffer, not on the encoded file, and are printed only after the requested
// writes succeed.
bool WriteClip(const jw::audiogen::SoundRecipe& recipe, const std::filesystem::path& dataFolder,
               const std::filesystem::path& wavFolder) {
    const jw::audiogen::AudioBuffer clip = jw::audiogen::RenderSound(recipe);
    // The path may name a subfolder: "Audio/click" becomes Audio/click.ogg under the data folder.
    const std::string relative = std::string(recipe.path);
    if (!jw::audiogen::WriteOggVorbis(clip, dataFolder / (relative + ".ogg"), kEffectQuality)) return false;
    if (!wavFolder.empty() && !jw::audiogen::WriteWav(clip, wavFolder / (relative + ".wav"))) return false;
    const jw::audiogen::SignalStats stats = jw::audiogen::MeasureSignal(clip);
    std::printf("%-40s %5.2f s  peak %.3f  rms %.3f  centroid %5.0f Hz\n", relative.c_str(), stats.seconds,
                stats.peak, stats.rms, stats.centroidHz);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is checked before argv[2] is read. A lone --wav without its folder makes three
    // arguments and is refused.
    if (argc != 2 && !(argc == 4 && std::string_view(argv[2]) == "--wav")) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [--wav WAV_FOLDER]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dataFolder = argv[1];
    // An empty path stands for "no WAVE copies"; WriteClip tests for it.
    const std::filesystem::path wavFolder = argc == 4 ? argv[3] : "";
    for (const jw::audiogen::SoundRecipe& recipe : jw::audiogen::SoundCatalog()) {
        // The first failure ends the run with status 1, and clips written before it stay on disk.
        if (!WriteClip(recipe, dataFolder, wavFolder)) {
            std::fprintf(stderr, "could not write %s\n", std::string(recipe.path).c_str());
            return 1;
        }
    }
    return 0;
}
