#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"
#include "platform/PackedData.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace jw {

// Clips played with SDL2_mixer, one mixer channel a voice. Music (a clip in a folder named Music) is not
// decoded whole but streamed from its file, one song at a time: a song played stops the one before. Every
// play, stop, pause and resume is recorded. In counting mode (headless runs) no device is opened: a voice
// plays for its clip's length in game time, counted down by Advance, so a run is exact. A device that cannot
// open leaves the backend counting.
class SdlAudio : public AudioBackend {
  public:
    enum class Mode { Device, Counting };
    SdlAudio(PackedData& packed, Mode mode);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool deviceOpen() const { return deviceOpen_; }
    // The SDL event type a device posts when one of its channels finishes, so that a window that sleeps
    // between frames wakes for it.
    static uint32_t ClipEndedEvent();

    int LoadClip(std::string_view resourcePath) override;
    float ClipLength(int clip) const override;
    int Play(int clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Advance(float deltaSeconds) override;
    std::optional<double> SecondsUntilChange() const override;

  private:
    struct Clip {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        _Mix_Music* music = nullptr;  // streamed instead of a chunk
        float length = 0;
    };
    struct Voice {
        int clip = -1;
        int channel = -1;  // -1 without a device or a free channel
        float volume = 1;
        float remaining = 0;
        bool loop = false;
        bool paused = false;
        bool ended = false;
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    bool OwnsChannel(int voice, const Voice& state) const;
    bool OwnsStream(int voice, const Voice& state) const;
    void RecordCall(const char* action, const Voice& voice);

    PackedData& packed_;
    bool deviceOpen_ = false;
    std::vector<Clip> clips_;
    std::unordered_map<std::string, int> clipIds_;  // -1 for a clip known to be missing or unreadable
    // Voices are never reused, so a stale id can never reach a later sound.
    std::vector<Voice> voices_;
    std::vector<int> counted_;       // voices still counting down without a device
    std::vector<int> channelVoice_;  // the voice each channel plays
    int streamVoice_ = -1;           // the voice the music stream plays
};

}  // namespace jw
