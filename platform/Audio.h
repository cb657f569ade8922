#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jw {

// One play, stop, pause or resume call as the headless dump and tests see it.
struct AudioCall {
    std::string action;  // "play", "stop", "pause", "resume"
    std::string clip;    // resource path without extension
    float volume = 1;
    bool loop = false;
};

// Playback of clips from the packed data, by path without extension ("Audio/click 1").
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A clip id, or -1 when the resource is missing or cannot be decoded.
    virtual int LoadClip(std::string_view resourcePath) = 0;
    virtual float ClipLength(int clip) const = 0;
    // A voice id for the other calls, or -1.
    virtual int Play(int clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Game time moves on; backends without a device count their clips down with it.
    virtual void Advance(float /*deltaSeconds*/) {}
    // Game seconds until a clip the backend counts down comes to its end (a frame is wanted then, so that
    // whoever waits for it sees it); nullopt when none does.
    virtual std::optional<double> SecondsUntilChange() const { return std::nullopt; }

    const std::vector<AudioCall>& Calls() const { return calls_; }
    std::vector<AudioCall> TakeCalls() { return std::exchange(calls_, {}); }

  protected:
    void Record(AudioCall call) { calls_.push_back(std::move(call)); }

  private:
    std::vector<AudioCall> calls_;
};

}  // namespace jw
