/*
 * Plays short effects through one AudioSource on an object made at the first request. Play and
 * Stop go through Of, which finds or creates that object; PlayClip then looks up the clip and
 * starts it unless the session's mute switch is set.
 */
#include "audio/SoundEffect.h"

#include "board/SettingsKeys.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Instance.h"

namespace jw {

bool SoundsMutedInSettings(Engine& engine) {
    return engine.settings().Get(setting::SoundOn) == 1;
}

SoundEffect& SoundEffect::Of(Engine& engine) {
    if (SoundEffect* effect = InstanceOf<SoundEffect>(engine)) return *effect;
    GameObject& object = engine.CreateObject("SoundEffect");
    object.AddComponent<AudioSource>();
    SoundEffect& effect = object.AddComponent<SoundEffect>();
    // Awake fetches the AudioSource added above, so this call must come after it; PlayClip would
    // otherwise find no source and return silently.
    engine.AwakeNow(effect);
    object.DontDestroyOnLoad();
    return effect;
}

void SoundEffect::Awake() {
    // A repeated Awake on the current instance leaves the mute switch as the run has set it.
    if (InstanceOf<SoundEffect>(engine()) == this) return;
    ClaimInstanceNewestWins(this);
    engine().session().Get<SoundSwitch>().isMute = SoundsMutedInSettings(engine());
    audio_ = gameObject().GetComponent<AudioSource>();
}

void SoundEffect::OnDestroy() {
    ReleaseInstance(this);
}

void SoundEffect::Play(Engine& engine, Sound soundName) {
    Of(engine).PlayClip(soundName);
}

void SoundEffect::Stop(Engine& engine) {
    SoundEffect& effect = Of(engine);
    if (effect.audio_) effect.audio_->Stop();
}

void SoundEffect::PlayClip(Sound soundName) {
    if (!audio_) return;
    // Stopping comes before the clip lookup and the mute test, so a sound without a clip still
    // cuts the one playing.
    audio_->Stop();
    std::optional<SoundClip> clip = ClipOf(soundName);
    if (!clip) return;
    audio_->clip = std::string(clip->clip);
    audio_->loop = false;
    audio_->SetVolume(clip->volume);
    if (!engine().session().Get<SoundSwitch>().isMute) audio_->Play();
}

}  // namespace jw
