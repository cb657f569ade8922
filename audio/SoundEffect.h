#pragma once

#include "audio/Sound.h"
#include "platform/Component.h"

namespace jw {

class AudioSource;
class Engine;

// The player of the board's short sounds: one audio source on an object that survives screen changes, so at
// most one effect sounds at a time and each new one cuts the last. Muting ("SoundOn" holds 1) still cuts
// the sounding effect; it only keeps the new one from starting.
class SoundEffect : public Component {
  public:
    static inline bool isMute = false;

    // The sound object of the running game, made on first use; none without an engine.
    static SoundEffect* Instance();
    static void Play(Sound soundName);
    static void Stop();

    void Awake() override;
    void OnDestroy() override;

  private:
    void PlayClip(Sound soundName);

    static inline SoundEffect* instance_ = nullptr;
    AudioSource* audio_ = nullptr;
};

// Whether the stored choice mutes the effects ("SoundOn" of 1).
bool SoundsMutedInSettings(Engine& engine);

}  // namespace jw
