#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/SettingsStore.h"

namespace jw {

class AudioSource;
class Engine;

enum class Music { none = 0, classicgamemusic = 1, barnyardgamemusic = 2, xmasmusic = 3 };

// One playlist: the settings key of its song counter, its songs in order, and its volume.
struct Playlist {
    IntSetting counterKey;
    std::string_view folder;  // the songs are folder + "gamemusic1" ...
    int songs;
    float volume;

    // The song for a counter: counters past the end play the last song.
    std::string SongFor(int counter) const;
};

std::optional<Playlist> PlaylistOf(Music music);
// "classicgamemusic" and so on, as screen data names a playlist.
std::optional<Music> MusicNamed(std::string_view name);

// Whether the music is switched off in this run: read from "MusicOn" when the music object is made, flipped
// by the pause menu and set again by a barnyard screen as it starts.
struct MusicSwitch {
    bool isMute = false;
};

// The background music: one audio source on an object that survives screen changes, so the music runs on
// across screens. A playlist plays song after song; the song counters live in the settings store, so a new
// run starts with the song the last run was playing. Asking again for the playlist that sounds changes
// nothing.
class MusicEffect : public Component {
  public:
    // The engine's music object, made on first use.
    static MusicEffect& Of(Engine& engine);
    static void Play(Engine& engine, Music musicName);
    static void Play(Engine& engine);
    static void Stop(Engine& engine);
    static void Pause(Engine& engine);
    static void UnPause(Engine& engine);

    Music lastMusic() const { return lastMusic_; }

    void Awake() override;
    void Update(float deltaSeconds) override;
    void OnDestroy() override;

  private:
    void Switch(Music musicName);
    // Starts the counter's song of the playlist unless a song already plays.
    void PlaySongOf(Music music);
    void AdvanceSong(Music music);
    bool Muted();
    // Looks again, every little while, whether the songs still being fetched have arrived, and plays them.
    void PlayOnceTheSongsArrive();

    static constexpr float kSongsArrivalCheckSeconds = 0.5f;

    AudioSource* audio_ = nullptr;
    Music lastMusic_ = Music::none;
    // Between Pause and the next UnPause, Play or Stop: the playlist does not step on.
    bool isPaused_ = false;
    // The song last started could not play.
    bool lastSongFailed_ = false;
    // ... because its songs were still being fetched.
    bool waitingForSongs_ = false;
};

// Whether the stored choice has the music off ("MusicOn" holds 1).
bool MusicOffInSettings(Engine& engine);

}  // namespace jw
