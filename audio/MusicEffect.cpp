#include "audio/MusicEffect.h"

#include <array>

#include "board/SettingsKeys.h"
#include "platform/AudioSource.h"
#include "platform/DataArrival.h"
#include "platform/Engine.h"
#include "platform/Instance.h"

namespace jw {

namespace {

struct NamedPlaylist {
    std::string_view name;
    Music music;
    Playlist playlist;
};

constexpr std::array<NamedPlaylist, 3> kPlaylists = {{
    {"classicgamemusic",
     Music::classicgamemusic,
     {setting::ClassicMusicSongOn, "ClassicAudio/Music/", 5, 0.7f}},
    {"barnyardgamemusic",
     Music::barnyardgamemusic,
     {setting::BarnyardMusicSongOn, "BarnyardAudio/Music/", 4, 1.0f}},
    {"xmasmusic", Music::xmasmusic, {setting::XmasMusicSongOn, "ChristmasAudio/Music/", 2, 0.4f}},
}};

}  // namespace

std::string Playlist::SongFor(int counter) const {
    const int song = counter >= 0 && counter < songs ? counter : songs - 1;
    return std::string(folder) + "gamemusic" + std::to_string(song + 1);
}

std::optional<Playlist> PlaylistOf(Music music) {
    for (const NamedPlaylist& entry : kPlaylists)
        if (entry.music == music) return entry.playlist;
    return std::nullopt;
}

std::optional<Music> MusicNamed(std::string_view name) {
    if (name == "none") return Music::none;
    for (const NamedPlaylist& entry : kPlaylists)
        if (entry.name == name) return entry.music;
    return std::nullopt;
}

bool MusicOffInSettings(Engine& engine) {
    return engine.settings().Get(setting::MusicOn) == 1;
}

MusicEffect* MusicEffect::Instance() {
    if (instance_) return instance_;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    GameObject& object = engine->CreateObject("MusicEffect");
    object.AddComponent<AudioSource>();
    engine->AwakeNow(object.AddComponent<MusicEffect>());
    object.DontDestroyOnLoad();
    return instance_;
}

void MusicEffect::Awake() {
    if (instance_ == this) return;
    ClaimInstanceNewestWins(instance_, this);
    isMute = MusicOffInSettings(engine());
    audio_ = gameObject().GetComponent<AudioSource>();
}

void MusicEffect::OnDestroy() {
    ReleaseInstance(instance_, this);
}

void MusicEffect::Play(Music musicName) {
    if (MusicEffect* music = Instance()) music->Switch(musicName);
}

void MusicEffect::Play() {
    MusicEffect* music = Instance();
    if (music && music->audio_) music->audio_->Play();
    isPaused = false;
}

void MusicEffect::Stop() {
    MusicEffect* music = Instance();
    if (music && music->audio_) music->audio_->Stop();
    isPaused = false;
}

void MusicEffect::Pause() {
    MusicEffect* music = Instance();
    if (music && music->audio_) music->audio_->Pause();
    isPaused = true;
}

void MusicEffect::UnPause() {
    MusicEffect* music = Instance();
    if (music && music->audio_) music->audio_->UnPause();
    isPaused = false;
}

void MusicEffect::Switch(Music musicName) {
    if (!audio_) return;
    if (!isMute && audio_->isPlaying() && musicName == lastMusic_) return;
    lastMusic_ = musicName;
    lastSongFailed_ = false;
    waitingForSongs_ = false;
    if (!isMute) audio_->Stop();
    PlaySongOf(musicName);
    isPaused = false;
}

void MusicEffect::PlaySongOf(Music music) {
    std::optional<Playlist> playlist = PlaylistOf(music);
    if (!playlist || audio_->isPlaying()) return;
    audio_->clip = playlist->SongFor(engine().settings().Get(playlist->counterKey));
    audio_->loop = false;
    audio_->SetVolume(playlist->volume);
    if (isMute) return;
    audio_->Play();
    lastSongFailed_ = !audio_->isPlaying();
    waitingForSongs_ = lastSongFailed_ && DataStillArriving(audio_->clip);
}

void MusicEffect::Update(float) {
    // A song that could not start (no sound device, or the songs are missing) leaves the playlist silent
    // until a screen asks for music again, rather than stepping the counter, and writing the settings,
    // every frame; a song still on its way starts when it arrives.
    if (isMute || isPaused || !audio_) return;
    if (waitingForSongs_) {
        PlayOnceTheSongsArrive();
        return;
    }
    if (lastSongFailed_ || audio_->isPlaying()) return;
    AdvanceSong(lastMusic_);
}

void MusicEffect::PlayOnceTheSongsArrive() {
    if (DataStillArriving(audio_->clip)) {
        engine().RequestFrameIn(kSongsArrivalCheckSeconds);
        return;
    }
    waitingForSongs_ = false;
    lastSongFailed_ = false;
    PlaySongOf(lastMusic_);
}

void MusicEffect::AdvanceSong(Music music) {
    std::optional<Playlist> playlist = PlaylistOf(music);
    if (!playlist) return;
    SettingsStore& settings = engine().settings();
    int counter = settings.Get(playlist->counterKey) + 1;
    if (counter > playlist->songs - 1) counter = 0;
    settings.Set(playlist->counterKey, counter);
    settings.Save();
    PlaySongOf(music);
}

}  // namespace jw
