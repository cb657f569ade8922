/*
 * Plays background music as playlists on a single AudioSource, found or created through Of. A
 * request by playlist name goes through Switch to PlaySongOf, which loads the song picked by the
 * counter in the settings. From then on Update watches the source: when a song has ended,
 * AdvanceSong steps the counter and calls PlaySongOf again. The mute switch sits in the session,
 * where other code can change it, so it is read afresh at each decision.
 */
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
    // Counters start at 0 and file names at 1. With 5 songs, counter 0 gives gamemusic1 and
    // counter 4 gives gamemusic5; a stored 7 or -1 is out of range and also gives gamemusic5.
    const int song = counter >= 0 && counter < songs ? counter : songs - 1;
    return std::string(folder) + "gamemusic" + std::to_string(song + 1);
}

std::optional<Playlist> PlaylistOf(Music music) {
    for (const NamedPlaylist& entry : kPlaylists)
        if (entry.music == music) return entry.playlist;
    return std::nullopt;
}

std::optional<Music> MusicNamed(std::string_view name) {
    // "none" is a valid request for silence and has no table entry, so it is answered here; an
    // empty result means the name is unknown.
    if (name == "none") return Music::none;
    for (const NamedPlaylist& entry : kPlaylists)
        if (entry.name == name) return entry.music;
    return std::nullopt;
}

bool MusicOffInSettings(Engine& engine) {
    return engine.settings().Get(setting::MusicOn) == 1;
}

MusicEffect& MusicEffect::Of(Engine& engine) {
    if (MusicEffect* music = InstanceOf<MusicEffect>(engine)) return *music;
    GameObject& object = engine.CreateObject("MusicEffect");
    object.AddComponent<AudioSource>();
    MusicEffect& music = object.AddComponent<MusicEffect>();
    // Awake looks up the AudioSource, so that component has to be added first. Waking the object
    // now lets the caller use the player at once.
    engine.AwakeNow(music);
    object.DontDestroyOnLoad();
    return music;
}

void MusicEffect::Awake() {
    // Waking again as the current instance must not reset the mute switch from the settings, since
    // it may have been flipped during the run.
    if (InstanceOf<MusicEffect>(engine()) == this) return;
    ClaimInstanceNewestWins(this);
    engine().session().Get<MusicSwitch>().isMute = MusicOffInSettings(engine());
    audio_ = gameObject().GetComponent<AudioSource>();
}

void MusicEffect::OnDestroy() {
    ReleaseInstance(this);
}

bool MusicEffect::Muted() {
    return engine().session().Get<MusicSwitch>().isMute;
}

void MusicEffect::Play(Engine& engine, Music musicName) {
    Of(engine).Switch(musicName);
}

void MusicEffect::Play(Engine& engine) {
    MusicEffect& music = Of(engine);
    if (music.audio_) music.audio_->Play();
    music.isPaused_ = false;
}

void MusicEffect::Stop(Engine& engine) {
    MusicEffect& music = Of(engine);
    if (music.audio_) music.audio_->Stop();
    music.isPaused_ = false;
}

void MusicEffect::Pause(Engine& engine) {
    MusicEffect& music = Of(engine);
    if (music.audio_) music.audio_->Pause();
    // The flag makes Update return before it checks whether the source is playing, so a pause
    // can't be taken for the end of a song.
    music.isPaused_ = true;
}

void MusicEffect::UnPause(Engine& engine) {
    MusicEffect& music = Of(engine);
    if (music.audio_) music.audio_->UnPause();
    music.isPaused_ = false;
}

void MusicEffect::Switch(Music musicName) {
    if (!audio_) return;
    // While muted this shortcut is skipped, so the request is still recorded in lastMusic_ and its
    // song loaded.
    if (!Muted() && audio_->isPlaying() && musicName == lastMusic_) return;
    lastMusic_ = musicName;
    lastSongFailed_ = false;
    waitingForSongs_ = false;
    // PlaySongOf does nothing while the source plays, so without this stop the old playlist would
    // carry on. For Music::none the stop is the whole effect.
    if (!Muted()) audio_->Stop();
    PlaySongOf(musicName);
    isPaused_ = false;
}

void MusicEffect::PlaySongOf(Music music) {
    std::optional<Playlist> playlist = PlaylistOf(music);
    if (!playlist || audio_->isPlaying()) return;
    audio_->clip = playlist->SongFor(engine().settings().Get(playlist->counterKey));
    audio_->loop = false;
    audio_->SetVolume(playlist->volume);
    // The clip and volume are already set, so a later Play without a playlist has a song to start.
    if (Muted()) return;
    audio_->Play();
    // A source that isn't playing right after Play could not start its song. Update needs this to
    // tell a failed start from a finished song.
    lastSongFailed_ = !audio_->isPlaying();
    waitingForSongs_ = lastSongFailed_ && DataStillArriving(audio_->clip);
}

void MusicEffect::Update(float) {
    // A song that could not start (no sound device, or the songs are missing) leaves the playlist silent
    // until a screen asks for music again, rather than stepping the counter, and writing the settings,
    // every frame; a song still on its way starts when it arrives.
    if (Muted() || isPaused_ || !audio_) return;
    if (waitingForSongs_) {
        PlayOnceTheSongsArrive();
        return;
    }
    if (lastSongFailed_ || audio_->isPlaying()) return;
    AdvanceSong(lastMusic_);
}

void MusicEffect::PlayOnceTheSongsArrive() {
    if (DataStillArriving(audio_->clip)) {
        // Asks for a frame half a second ahead, so that Update gets here again to repeat the
        // check.
        engine().RequestFrameIn(kSongsArrivalCheckSeconds);
        return;
    }
    waitingForSongs_ = false;
    // Both flags are cleared before the retry, and PlaySongOf sets them again if it fails. The
    // counter is untouched, so the song that was waited for is the one that plays.
    lastSongFailed_ = false;
    PlaySongOf(lastMusic_);
}

void MusicEffect::AdvanceSong(Music music) {
    std::optional<Playlist> playlist = PlaylistOf(music);
    // After Music::none the source is silent and Update calls this on each frame; returning here
    // keeps the settings from being written.
    if (!playlist) return;
    SettingsStore& settings = engine().settings();
    int counter = settings.Get(playlist->counterKey) + 1;
    // With 5 songs, counter 4 becomes 5 and wraps to 0; a stored value past the end wraps to 0 as
    // well.
    if (counter > playlist->songs - 1) counter = 0;
    settings.Set(playlist->counterKey, counter);
    settings.Save();
    PlaySongOf(music);
}

}  // namespace jw
