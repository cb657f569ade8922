#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "board/BoardFeedback.h"

namespace jw {

class MahjongGameController;

// The board's requests carried out on the game screen: effects, sounds through the sound-effect player,
// tints and buttons. Every request is also kept, in order, until the headless dump takes it.
class BoardFeedbackEffects : public BoardFeedback {
  public:
    explicit BoardFeedbackEffects(MahjongGameController& controller) : controller_(controller) {}

    void CreateEffect(TileEffect effect, int tile, bool halfTurn) override;
    void PlaySound(BoardSound sound) override;
    void PlayPairSound(std::string_view kind) override;
    void SetTileColor(int tile, Color color) override;
    void SetUndoButtonUsable(bool usable) override;
    void SetRedoButtonUsable(bool usable) override;
    void StartReshuffle() override;
    void OnboardingPairRemoved() override;
    void DestroyPlacedTiles() override;
    void SendLevelEndEvents() override;
    void ShowEndOfGameDialog() override;

    // The requests since the last call, oldest first (at most the newest 256).
    nlohmann::json TakeRequests();

  private:
    void Record(std::string_view request, nlohmann::json details = nlohmann::json::object());
    void ShowBurst(TileEffect effect, int tile);

    MahjongGameController& controller_;
    nlohmann::json requests_ = nlohmann::json::array();
};

// The particle picture of an effect template.
std::string ParticleSpriteOf(TileEffect effect);
std::string_view NameOf(TileEffect effect);
std::string_view NameOf(BoardSound sound);

}  // namespace jw
