/*
 * Acts once as a screen starts: one component picks the playlist and passes it to MusicEffect, the
 * other destroys its own object when effects are muted.
 */
#include "audio/PlayBackgroundMusic.h"

#include "audio/MusicEffect.h"
#include "audio/SoundEffect.h"
#include "board/Christmas.h"
#include "board/GameLook.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace jw {

void PlayBackgroundMusic::Start() {
    std::optional<Music> music = MusicNamed(musicToPlay);
    if (!music) {
        DebugLog("PlayBackgroundMusic: no playlist " + musicToPlay);
        music = Music::none;
    }
    const Styles style = engine().session().Get<GameLook>().style;
    if (isChristmas(style, engine().settings())) music = Music::xmasmusic;
    // Christmas may just have replaced the playlist, so the style is tested as well as the music.
    // The switch has to be reset from the settings before Play below, because MusicEffect reads it
    // when deciding whether to start the song.
    if (style == Styles::barnyard || music == Music::barnyardgamemusic) {
        bool& isMute = engine().session().Get<MusicSwitch>().isMute;
        isMute = MusicOffInSettings(engine());
        if (isMute && barnyardBackgroundSounds) barnyardBackgroundSounds->Stop();
    }
    MusicEffect::Play(engine(), *music);
}

void RemoveSoundWhenMute::Start() {
    if (engine().session().Get<SoundSwitch>().isMute) gameObject().Destroy();
}

}  // namespace jw
