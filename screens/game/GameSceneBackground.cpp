#include "screens/game/GameSceneBackground.h"

#include "audio/MusicEffect.h"
#include "board/SettingsKeys.h"
#include "platform/DataArrival.h"
#include "platform/Engine.h"
#include "platform/Instance.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

namespace jw {

namespace {

constexpr int kFirstChristmasBackground = 7;

}  // namespace

void GameSceneBackground::Awake() {
    ClaimInstanceNewestWins(this);
}

void GameSceneBackground::Start() {
    int stored = engine().settings().Get(setting::ClassicGameSceneBackground);
    // A stored number from another version or a damaged file falls back to the first background.
    if (stored < 0 || stored >= kBackgroundCount) stored = 0;
    SetBackground(static_cast<BackgroundImages>(stored));
}

void GameSceneBackground::OnDestroy() {
    ReleaseInstance(this);
}

void GameSceneBackground::ChangeBackground() {
    const int next = (static_cast<int>(CurrentBackground) + 1) % kBackgroundCount;
    SetBackground(static_cast<BackgroundImages>(next));
}

void GameSceneBackground::SetBackground(BackgroundImages background) {
    CurrentBackground = background;
    const int number = static_cast<int>(background);
    // The choice shown at start is already stored: only a change is written.
    if (engine().settings().Get(setting::ClassicGameSceneBackground) != number) {
        engine().settings().Set(setting::ClassicGameSceneBackground, number);
        engine().settings().Save();
    }
    // The Christmas backgrounds bring their own music, effects and sounds.
    MusicEffect::Play(engine(),
                      number >= kFirstChristmasBackground ? Music::xmasmusic : Music::classicgamemusic);
    const size_t index = static_cast<size_t>(background);
    if (!BackgroundImage || index >= BackgroundSprites.size()) {
        DebugLog("GameSceneBackground: no picture for background " + std::to_string(index + 1));
        return;
    }
    ShowWhenArrived(BackgroundSprites[index]);
}

void GameSceneBackground::ShowWhenArrived(const std::string& picture) {
    if (!DataStillArriving(picture)) {
        BackgroundImage->sprite = picture;
        return;
    }
    Invoke(kArrivalCheckSeconds, [this, picture] {
        // Only the background chosen last is still wanted.
        if (BackgroundSprites[static_cast<size_t>(CurrentBackground)] == picture) ShowWhenArrived(picture);
    });
}

}  // namespace jw
