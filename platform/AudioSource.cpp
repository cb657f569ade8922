/*
 * Plays one clip at a time through the engine's audio backend and remembers the voice it got, with
 * -1 for none. Without a backend, playback calls do nothing, though volume changes are still kept
 * for the next play.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"

namespace jw {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend* audio = engine().audio(); audio && voice_ >= 0) audio->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    AudioBackend* audio = engine().audio();
    if (!audio || clip.empty()) return;
    // Stopping before the load means a missing clip leaves the source silent, with no voice. An
    // empty clip name returned earlier and leaves a running play alone.
    Stop();
    int loaded = audio->LoadClip(clip);
    if (loaded < 0) return;  // the backend has logged the missing clip
    voice_ = audio->Play(loaded, volume_, loop);
    paused_ = false;
}

void AudioSource::Stop() {
    AudioBackend* audio = engine().audio();
    if (audio && voice_ >= 0) audio->Stop(voice_);
    voice_ = -1;
    paused_ = false;
}

void AudioSource::Pause() {
    AudioBackend* audio = engine().audio();
    if (!audio || voice_ < 0 || paused_) return;
    audio->Pause(voice_);
    paused_ = true;
}

void AudioSource::UnPause() {
    AudioBackend* audio = engine().audio();
    if (!audio || voice_ < 0 || !paused_) return;
    audio->Resume(voice_);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    const AudioBackend* audio = engine().audio();
    // The voice id outlives a clip that ran out, so the backend has the last word.
    return audio && voice_ >= 0 && !paused_ && audio->IsPlaying(voice_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

}  // namespace jw
