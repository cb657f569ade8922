/*
 * Keeps a fixed table of pieces and turns an entry of it into a score. One generator, seeded from
 * the entry, passes in turn through the choice of style, the sketch and the arrangement. Each
 * stage therefore continues the random sequence where the stage before left it, and an extra draw
 * in one shifts everything after it.
 */
#include "tools/audio/MusicCatalog.h"

#include <array>

#include "platform/Random.h"
#include "tools/audio/Arranger.h"
#include "tools/audio/Composer.h"

namespace jw::audiogen {

namespace {

const std::array kPieces = {
    PieceRecipe{"ClassicAudio/Music/gamemusic1", MusicFamily::classic, 101},
    PieceRecipe{"ClassicAudio/Music/gamemusic2", MusicFamily::classic, 102},
    PieceRecipe{"ClassicAudio/Music/gamemusic3", MusicFamily::classic, 103},
    PieceRecipe{"ClassicAudio/Music/gamemusic4", MusicFamily::classic, 104},
    PieceRecipe{"ClassicAudio/Music/gamemusic5", MusicFamily::classic, 105},
    PieceRecipe{"BarnyardAudio/Music/gamemusic1", MusicFamily::barnyard, 201},
    PieceRecipe{"BarnyardAudio/Music/gamemusic2", MusicFamily::barnyard, 202},
    PieceRecipe{"BarnyardAudio/Music/gamemusic3", MusicFamily::barnyard, 203},
    PieceRecipe{"BarnyardAudio/Music/gamemusic4", MusicFamily::barnyard, 204},
    PieceRecipe{"ChristmasAudio/Music/gamemusic1", MusicFamily::christmas, 301},
    PieceRecipe{"ChristmasAudio/Music/gamemusic2", MusicFamily::christmas, 302},
};

}  // namespace

std::span<const PieceRecipe> MusicCatalog() {
    return kPieces;
}

// Compares the whole path, case included. The result points into the static table, so the caller
// must not free it; null means no match.
const PieceRecipe* FindPiece(std::string_view path) {
    for (const PieceRecipe& piece : kPieces) {
        if (piece.path == path) return &piece;
    }
    return nullptr;
}

Score ComposePiece(const PieceRecipe& recipe) {
    SeededRandom random(recipe.seed);
    const MusicStyle style = ChooseStyle(recipe.family, random);
    const Sketch sketch = ComposeSketch(style, random);
    return ArrangeSketch(sketch, style, random);
}

}  // namespace jw::audiogen
