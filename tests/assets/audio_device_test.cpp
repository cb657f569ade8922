// The game heard through a real sound device: a windowed run under a virtual X server, with SDL's disk
// audio driver writing what the game plays to a file.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TestFolders.h"
#include "tests/TestProcesses.h"

namespace {

namespace fs = std::filesystem;

// The mixer's device format: 16-bit stereo at 44.1 kHz.
constexpr size_t kBytesPerSecond = 44100 * 2 * 2;

TEST(AudioDevice, TheMainMenuPlaysMusicThroughTheSoundDeviceWithinTenSeconds) {
    const fs::path folder = jw::testing::FreshTestFolder("audio-device");
    const fs::path samples = folder / "samples.raw";
    // The start-up screen gives way to the main menu after 1.3 s; the run ends by an interrupt 9 s later.
    const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + samples.string() +
                                " xvfb-run -a timeout -s INT 10 " + std::string(JADEWELL_GAME_BINARY) +
                                " --size 640x360 --data-dir " + (folder / "data").string() + " 2> " +
                                (folder / "stderr.txt").string();
    jw::testing::RunCommand(command);
    std::ifstream in(samples, std::ios::binary);
    ASSERT_TRUE(in) << "no samples written; see " << (folder / "stderr.txt");
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t withinTenSeconds = std::min(bytes.size(), kBytesPerSecond * 11) & ~size_t{3};
    ASSERT_GT(withinTenSeconds, kBytesPerSecond * 2) << "the device ran for less than two seconds";
    int loudest = 0;
    for (size_t at = 0; at + 1 < withinTenSeconds; at += 2) {
        const int sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (bytes[at + 1] << 8));
        loudest = std::max(loudest, std::abs(sample));
    }
    EXPECT_GT(loudest, 1000) << "the device received only silence";
}

}  // namespace
