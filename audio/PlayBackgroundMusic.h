#pragma once

#include <string>

#include "platform/Component.h"

namespace jw {

class AudioSource;

// Names the playlist of its screen when the screen starts: the screen's own unless the classic game
// shows a Christmas background. A barnyard screen's farm-yard ambience stays quiet while the music is off.
class PlayBackgroundMusic : public Component {
  public:
    // Screen data: "classicgamemusic", "barnyardgamemusic", "xmasmusic" or "none".
    std::string musicToPlay = "none";
    AudioSource* barnyardBackgroundSounds = nullptr;

    void Start() override;
};

// Placed on objects that make sounds of their own: with the sound effects muted, the object goes.
class RemoveSoundWhenMute : public Component {
  public:
    void Start() override;
};

}  // namespace jw
