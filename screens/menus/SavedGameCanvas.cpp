#include "screens/menus/SavedGameCanvas.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "board/RoadFade.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/ConfirmDialog.h"

namespace jw {

void SavedGameCanvas::Start() {
    filename = engine().dataFolder().PathOf(SAVED_GAME_FILE);
    if (auto name = DialogPictureName(engine().session().Get<GameLook>().style)) {
        if (auto picture = Localization::getLocalizedSprite(engine(), *name))
            SavedGameImage_sprite = *picture;
    }
    if (SavedGameImage && MessageTexts && !SavedGameImage_sprite.empty())
        ShowDialogPicture(*SavedGameImage, *MessageTexts, SavedGameImage_sprite);
    if (CheckIfSavedGameFileExist()) Invoke(SHOW_DELAY_SECONDS, [this] { ShowDialogWhenNoQuestionIsOpen(); });
}

void SavedGameCanvas::ShowDialog() {
    if (engine().openPanels().QuestionOpen()) return;
    if (BackgroundPanel) BackgroundPanel->SetActive(true);
}

void SavedGameCanvas::ShowDialogWhenNoQuestionIsOpen() {
    // The player may have opened another question in the second before; the offer waits for its answer.
    if (engine().openPanels().QuestionOpen()) {
        Invoke(RETRY_SECONDS, [this] { ShowDialogWhenNoQuestionIsOpen(); });
        return;
    }
    ShowDialog();
}

void SavedGameCanvas::HideDialog() {
    if (BackgroundPanel) BackgroundPanel->SetActive(false);
}

void SavedGameCanvas::OkButton_Pressed() {
    LoadSavedGame();
    HideDialog();
}

void SavedGameCanvas::CancelButton_Pressed() {
    SavedGameFile().ForgetSavedGame();
    HideDialog();
}

bool SavedGameCanvas::CheckIfSavedGameFileExist() {
    return SavedGameFile().CheckIfSavedGameFileExist();
}

std::optional<std::string> SavedGameCanvas::DialogPictureName(Styles style) {
    if (style == Styles::classic) return "classic_U_savedGameBox";
    if (style == Styles::barnyard) return "barnyard_U_savedGameBox";
    return std::nullopt;
}

void SavedGameCanvas::LoadSavedGame() {
    if (!CheckIfSavedGameFileExist()) return;
    std::optional<SavedPuzzleGameData> saved = SavedGameFile().GetSavedData();
    // A file that holds something but no record would send the board to restore nothing; the menu stays.
    if (!saved) {
        DebugLog("The saved game could not be read; it is not resumed");
        return;
    }
    DebugLog("CHAPTER ID: " + std::to_string(saved->ChapterID));
    DebugLog("LEVEL ID: " + std::to_string(saved->LevelID));
    DebugLog("SECONDS: " + std::to_string(saved->TimeSeconds));
    DebugLog("HINTS: " + std::to_string(saved->Hints));
    DebugLog("DELETED TILES: " + std::to_string(saved->DeletedPairs.size()));
    // Only normal games without speed play are ever saved, and only such a board restores one.
    const PuzzleChoice resumed{GameModes::normal, saved->ChapterID, saved->LevelID, true};
    engine().session().Get<Road>().speedPlay = false;
    FadeToPuzzle(engine(), resumed, GameScreenOf(engine().session().Get<GameLook>().gameType));
}

SaveTheGameModule& SavedGameCanvas::SavedGameFile() {
    if (!savedGameFile_) {
        if (filename.empty()) filename = engine().dataFolder().PathOf(SAVED_GAME_FILE);
        // The dialog only reads and empties the file; it never writes a record of a running game.
        savedGameFile_.emplace(filename, [] { return SaveTheGameModule::RunningGame{}; });
    }
    return *savedGameFile_;
}

}  // namespace jw
