/*
 * Carries out the board's requests for effects, sounds, colours and buttons on the game screen. A
 * request first goes through Record, which keeps it for the state dump, and is then passed to the
 * controller, the side buttons, the sound player or analytics. Recording does not depend on the
 * outcome, so a request is listed even when its target is not on the screen.
 */
#include "screens/game/BoardFeedbackEffects.h"

#include <array>

#include "analytics/JsonLinesAnalytics.h"
#include "audio/SoundEffect.h"
#include "board/Christmas.h"
#include "board/GameLook.h"
#include "board/SideButtons.h"
#include "board/TournamentWeek.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/ParticleEffect.h"
#include "screens/game/MahjongGameController.h"

namespace jw {

namespace {

// Names an effect twice: `name` for dumps and burst objects, `particle` for the picture. The views
// in the table point at string literals, so they stay valid for the whole run.
struct EffectLook {
    std::string_view name;
    std::string_view particle;
};

// In the order of TileEffect.
constexpr std::array<EffectLook, 15> kEffectLooks = {{{"bambooEffect", "bamboo"},
                                                      {"circleEffect", "circle"},
                                                      {"characterEffect", "character"},
                                                      {"redDragonEffect", "dragon_red"},
                                                      {"whiteDragonEffect", "dragon_white"},
                                                      {"greenDragonEffect", "dragon_green"},
                                                      {"flowerEffect", "flower"},
                                                      {"seasonEffect", "season"},
                                                      {"windEffect", "wind"},
                                                      {"sleepEffect", "sleep"},
                                                      {"christmasRedEffect", "christmas_red"},
                                                      {"christmasBlueEffect", "christmas_blue"},
                                                      {"christmasGreenEffect", "christmas_green"},
                                                      {"christmasYellowEffect", "christmas_yellow"},
                                                      {"christmasPurpleEffect", "christmas_purple"}}};

// A burst outlives its particles a little and then removes itself, so effects never pile up.
constexpr float kBurstSeconds = 0.9f;
constexpr float kBurstDestroySeconds = 1.5f;

}  // namespace

std::string_view NameOf(TileEffect effect) {
    // The enum value is the index, with no range check: a new effect needs its entry at the same
    // position in the table, and the array's size raised with it.
    return kEffectLooks[static_cast<size_t>(effect)].name;
}

std::string ParticleSpriteOf(TileEffect effect) {
    return "Particles/" + std::string(kEffectLooks[static_cast<size_t>(effect)].particle);
}

std::string_view NameOf(BoardSound sound) {
    switch (sound) {
        case BoardSound::sleeping: return "sleeping";
        case BoardSound::badtile: return "badtile";
        case BoardSound::xmasbadtile: return "xmasbadtile";
        case BoardSound::win2: return "win2";
    }
    // With no default case above, a compiler can warn when a new sound is missing from the switch.
    return "";
}

void BoardFeedbackEffects::Record(std::string_view request, nlohmann::json details) {
    // Only a state dump reads these; in a normal game nobody does, so the list keeps just the newest.
    constexpr std::size_t kKeptRequests = 256;
    // The 257th request pushes out the first, so at most 256 are held.
    if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
    // `details` has to be an object or null here, since the name is stored in it as a key; null
    // becomes an object.
    details["request"] = request;
    requests_.push_back(std::move(details));
}

nlohmann::json BoardFeedbackEffects::TakeRequests() {
    nlohmann::json taken = std::move(requests_);
    // The moved-from value is null, so this reset is what makes a take without new requests give
    // an empty array.
    requests_ = nlohmann::json::array();
    return taken;
}

void BoardFeedbackEffects::CreateEffect(TileEffect effect, int tile, bool halfTurn) {
    Record("CreateEffect",
           {{"effect", NameOf(effect)}, {"tile", controller_.board().NameOf(tile)}, {"halfTurn", halfTurn}});
    ShowBurst(effect, tile);
}

void BoardFeedbackEffects::ShowBurst(TileEffect effect, int tile) {
    GameObject* tileObject = controller_.TileObject(tile);
    GameObject* layer = controller_.EffectLayer();
    // With no object for the tile or no effect layer there is nowhere to show the burst.
    if (!tileObject || !layer) return;
    // The burst belongs to the layer and not to the tile, so it can play on after the tile's
    // object is gone.
    GameObject& burst = layer->CreateChild("Effect " + std::string(NameOf(effect)));
    // The tile's position is taken as it is, so the layer has to share the coordinates of the
    // tiles' parent for the burst to land on the tile.
    burst.rect() = RectTransform::At({0.5f, 0.5f}, tileObject->rect().position, {1, 1});
    ParticleEffect& particles = burst.AddComponent<ParticleEffect>();
    particles.sprite = ParticleSpriteOf(effect);
    particles.burstCount = 14;
    particles.lifetime = kBurstSeconds;
    particles.minSpeed = 120;
    particles.maxSpeed = 260;
    particles.startSize = 56;
    particles.endSize = 12;
    particles.destroyTime = kBurstDestroySeconds;
}

void BoardFeedbackEffects::PlaySound(BoardSound sound) {
    Record("PlaySound", {{"sound", NameOf(sound)}});
    if (std::optional<Sound> played = SoundNamed(NameOf(sound)))
        SoundEffect::Play(controller_.engine(), *played);
}

void BoardFeedbackEffects::PlayPairSound(std::string_view kind) {
    Record("PlayPairSound", {{"kind", kind}});
    const GameLook& look = controller_.engine().session().Get<GameLook>();
    const bool christmas = isChristmas(look.style, controller_.engine().settings());
    // One pair can start several sounds at once: kind, style, Christmas and the effects switch
    // decide which.
    for (Sound sound : PairSounds(kind, look.style, christmas, look.showEffects))
        SoundEffect::Play(controller_.engine(), sound);
}

void BoardFeedbackEffects::SetTileColor(int tile, Color color) {
    Record("SetTileColor",
           {{"tile", controller_.board().NameOf(tile)}, {"color", {color.r, color.g, color.b, color.a}}});
    controller_.SetTileColor(tile, color);
}

void BoardFeedbackEffects::SetUndoButtonUsable(bool usable) {
    Record("SetUndoButtonUsable", {{"usable", usable}});
    // The buttons are looked up at the time of the call and not kept, so a screen without them is
    // simply passed over.
    if (SideButtons* buttons = controller_.engine().FindComponent<SideButtons>())
        buttons->UndoButton_Enable(usable);
}

void BoardFeedbackEffects::SetRedoButtonUsable(bool usable) {
    Record("SetRedoButtonUsable", {{"usable", usable}});
    if (SideButtons* buttons = controller_.engine().FindComponent<SideButtons>())
        buttons->RedoButton_Enable(usable);
}

void BoardFeedbackEffects::StartReshuffle() {
    Record("StartReshuffle");
    // Goes through the button's own handler, as a press by the player would.
    if (SideButtons* buttons = controller_.engine().FindComponent<SideButtons>())
        buttons->ReshuffleButton_Pressed();
}

void BoardFeedbackEffects::OnboardingPairRemoved() {
    Record("OnboardingPairRemoved");
    controller_.OnboardingCheckPuzzleTilesWon();
}

void BoardFeedbackEffects::DestroyPlacedTiles() {
    Record("DestroyPlacedTiles");
    controller_.DestroyPlacedTiles();
}

void BoardFeedbackEffects::SendLevelEndEvents() {
    Record("SendLevelEndEvents");
    // Worked out once, so both events carry the same level.
    const std::string level =
        AnalyticsLevel(controller_.Puzzle(), controller_.engine().session().Get<TournamentWeek>());
    AppAnalytics::Of(controller_.engine()).LogEvent("level_end", "level", level);
    AppAnalytics::Of(controller_.engine()).LogEvent("finalized_game", "level", level);
}

void BoardFeedbackEffects::ShowEndOfGameDialog() {
    Record("ShowEndOfGameDialog");
    controller_.ShowEndOfGameDialog();
}

}  // namespace jw
