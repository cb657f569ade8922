/*
 * Picks the pictures of a game screen once, when its components start: PSNumbers turns the road's
 * chapter and level into digits, and the two small components choose a localized picture by the
 * look's style. A missing image is skipped, so a screen may leave some out.
 */
#include "screens/ingame/PSNumbers.h"

#include "board/GameLook.h"
#include "board/GameModes.h"
#include "board/Road.h"
#include "localization/Localization.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace jw {

namespace {

// Switches the whole group through its first picture's parent, which takes the dash along.
void ShowGroup(Image* first, bool shown) {
    if (first && first->gameObject().parent()) first->gameObject().parent()->SetActive(shown);
}

void ShowLocalized(Engine& engine, Image* image, std::string_view picture) {
    if (!image) return;
    // With no localized picture found, the image keeps the sprite it has.
    if (std::optional<std::string> found = Localization::getLocalizedSprite(engine, picture))
        image->sprite = *found;
}

}  // namespace

// A digit without a picture gives an empty name instead of reading past the list.
std::string PSNumbers::Digit(int digit) const {
    return digit >= 0 && digit < static_cast<int>(SpriteNumbersList.size()) ? SpriteNumbersList[digit] : "";
}

void PSNumbers::Start() {
    const PuzzleChoice& puzzle = engine().session().Get<Road>().puzzle;
    const int level = puzzle.level;
    const bool tournament = puzzle.mode == GameModes::weeklytournament;
    const std::string chapter = tournament ? SpriteTournament : Digit(puzzle.chapter);
    const bool single = level < 10;
    // A tournament has no three-digit form: level 123 would use the two-digit group and show 23.
    const bool triple = !tournament && level >= 100;
    ShowGroup(ImageChapter_Single, single);
    ShowGroup(ImageChapter, !single && !triple);
    ShowGroup(ImageChapter_Triple, triple);
    auto set = [](Image* image, const std::string& sprite) {
        if (image) image->sprite = sprite;
    };
    // Level 150 splits into 150 / 100 = 1, 150 % 100 / 10 = 5 and 150 % 10 = 0.
    if (single) {
        set(ImageChapter_Single, chapter);
        set(ImageLevelDigit1_Single, Digit(level));
    } else if (triple) {
        set(ImageChapter_Triple, chapter);
        set(ImageLevelDigit1_Triple, Digit(level / 100));
        set(ImageLevelDigit2_Triple, Digit(level % 100 / 10));
        set(ImageLevelDigit3_Triple, Digit(level % 10));
    } else {
        set(ImageChapter, chapter);
        set(ImageLevelDigit1, Digit(level / 10 % 10));
        set(ImageLevelDigit2, Digit(level % 10));
    }
}

void LevelCompleteSprite::Start() {
    const bool barnyard = engine().session().Get<GameLook>().style == Styles::barnyard;
    ShowLocalized(engine(), gameObject().GetComponent<Image>(),
                  barnyard ? "U_finishScreen_Barnyard" : "U_finishScreen");
}

void PMCanvas::Start() {
    const bool barnyard = engine().session().Get<GameLook>().style == Styles::barnyard;
    ShowLocalized(engine(), SideBackgroundImage, barnyard ? "U_pauseMenu_Barnyard" : "U_pauseMenu");
}

}  // namespace jw
