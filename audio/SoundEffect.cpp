#include "audio/SoundEffect.h"

#include "board/SettingsKeys.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Instance.h"

namespace jw {

bool SoundsMutedInSettings(Engine& engine) {
    return engine.settings().Get(setting::SoundOn) == 1;
}

SoundEffect* SoundEffect::Instance() {
    if (instance_) return instance_;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    GameObject& object = engine->CreateObject("SoundEffect");
    object.AddComponent<AudioSource>();
    engine->AwakeNow(object.AddComponent<SoundEffect>());
    object.DontDestroyOnLoad();
    return instance_;
}

void SoundEffect::Awake() {
    if (instance_ == this) return;
    ClaimInstanceNewestWins(instance_, this);
    isMute = SoundsMutedInSettings(engine());
    audio_ = gameObject().GetComponent<AudioSource>();
}

void SoundEffect::OnDestroy() {
    ReleaseInstance(instance_, this);
}

void SoundEffect::Play(Sound soundName) {
    if (SoundEffect* effect = Instance()) effect->PlayClip(soundName);
}

void SoundEffect::Stop() {
    SoundEffect* effect = Instance();
    if (effect && effect->audio_) effect->audio_->Stop();
}

void SoundEffect::PlayClip(Sound soundName) {
    if (!audio_) return;
    audio_->Stop();
    std::optional<SoundClip> clip = ClipOf(soundName);
    if (!clip) return;
    audio_->clip = std::string(clip->clip);
    audio_->loop = false;
    audio_->SetVolume(clip->volume);
    if (!isMute) audio_->Play();
}

}  // namespace jw
