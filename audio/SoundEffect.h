#pragma once

#include "audio/Sound.h"
#include "platform/Component.h"

namespace jw {

class AudioSource;
class Engine;

// Whether the sound effects are muted in this run: read from "SoundOn" when the sound object is made and when
// the pause menu starts, flipped by the pause menu.
struct SoundSwitch {
    bool isMute = false;
};

// The player of the board's short sounds: one audio source on an object that survives screen changes, so at
// most one effect sounds at a time and each new one cuts the last. Muting ("SoundOn" holds 1) still cuts
// the sounding effect; it only keeps the new one from starting.
class SoundEffect : public Component {
  public:
    // The engine's sound object, made on first use.
    static SoundEffect& Of(Engine& engine);
    static void Play(Engine& engine, Sound soundName);
    static void Stop(Engine& engine);

    void Awake() override;
    void OnDestroy() override;

  private:
    void PlayClip(Sound soundName);

    AudioSource* audio_ = nullptr;
};

// Whether the stored choice mutes the effects ("SoundOn" of 1).
bool SoundsMutedInSettings(Engine& engine);

}  // namespace jw
