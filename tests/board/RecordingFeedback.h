/*
 * Takes the place of both receivers a board reports to, the feedback on screen and the saved-game
 * hooks. Tests pass the same object for both, which puts the two kinds of request into one
 * sequence that can be compared line by line. Nothing is carried out: a "reshuffle" line is only a
 * request, and the test has to act on it if the game is to go on.
 */
#pragma once

#include <string>
#include <vector>

#include "board/BoardFeedback.h"
#include "board/SavedGameHooks.h"

namespace jw {

// Writes every request of the board, the saved-game calls included, into one list of plain lines, so that a
// test sees what was asked and in which order.
class RecordingFeedback : public BoardFeedback, public SavedGameHooks {
  public:
    std::vector<std::string> lines;

    void CreateEffect(TileEffect effect, int tile, bool halfTurn) override {
        Add("effect " + std::to_string(static_cast<int>(effect)) + " at " + std::to_string(tile) +
            (halfTurn ? " turned" : ""));
    }
    void PlaySound(BoardSound sound) override { Add("sound " + std::string(SoundName(sound))); }
    void PlayPairSound(std::string_view kind) override { Add("pair sound " + std::string(kind)); }
    // Every colour other than white reads "tinted", so two different tints cannot be told apart
    // here.
    void SetTileColor(int tile, Color color) override {
        Add("color " + std::to_string(tile) + (color == Color::White() ? " white" : " tinted"));
    }
    void SetUndoButtonUsable(bool usable) override { Add(usable ? "undo usable" : "undo unusable"); }
    void SetRedoButtonUsable(bool usable) override { Add(usable ? "redo usable" : "redo unusable"); }
    void StartReshuffle() override { Add("reshuffle"); }
    void OnboardingPairRemoved() override { Add("tutorial check"); }
    void DestroyPlacedTiles() override { Add("destroy tiles"); }
    void SendLevelEndEvents() override { Add("level end events"); }
    void ShowEndOfGameDialog() override { Add("end dialog"); }

    void SaveTheGame(const PairMatch& pair) override { Add("save pair " + PairText(pair)); }
    void RemoveLastPair(const PairMatch& pair) override { Add("remove last pair " + PairText(pair)); }
    void UpdateData() override { Add("update data"); }
    void DeleteFile() override { Add("delete file"); }
    void ClearDeletedTiles() override { Add("clear deleted tiles"); }

    // Leaves the list empty, so a test calls it once to drop the lines of its preparation and
    // again to compare what followed.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

  private:
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Keeps the order in which the tiles were taken: 3 then 2 gives "3 2".
    static std::string PairText(const PairMatch& pair) {
        return std::to_string(pair.Tile1) + " " + std::to_string(pair.Tile2);
    }
    static const char* SoundName(BoardSound sound) {
        switch (sound) {
            case BoardSound::sleeping: return "sleeping";
            case BoardSound::badtile: return "badtile";
            case BoardSound::xmasbadtile: return "xmasbadtile";
            case BoardSound::win2: return "win2";
        }
        return "?";
    }
};

}  // namespace jw
