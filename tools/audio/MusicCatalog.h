#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tools/audio/MusicStyle.h"
#include "tools/audio/Score.h"

namespace jw::audiogen {

// One piece of a playlist: its resource path without extension, its family and the seed it is composed from.
struct PieceRecipe {
    std::string_view path;
    MusicFamily family;
    uint64_t seed;
};

std::span<const PieceRecipe> MusicCatalog();
const PieceRecipe* FindPiece(std::string_view path);

// Composes and arranges a piece; the same recipe always gives the same score.
Score ComposePiece(const PieceRecipe& recipe);

}  // namespace jw::audiogen
