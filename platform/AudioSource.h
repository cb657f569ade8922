#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

// Plays one clip from the packed data through the engine's audio backend. Its voice ends with it.
class AudioSource : public Component {
  public:
    std::string clip;  // resource path without extension ("Audio/click 1")
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Starts the clip from its beginning, ending a play under way.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // False while paused, as a paused source is silent.
    bool isPlaying() const;

    void Awake() override;
    void OnDestroy() override { Stop(); }

  private:
    int voice_ = -1;
    bool paused_ = false;
    float volume_ = 1;
};

}  // namespace jw
