#pragma once

#include <span>
#include <string_view>

#include "platform/Random.h"
#include "tools/audio/AudioBuffer.h"
#include "tools/audio/Synth.h"

namespace jw::audiogen {

// One effect clip: its resource path without extension, what it is, and how it is made.
struct SoundRecipe {
    std::string_view path;
    std::string_view description;
    Signal (*make)(RandomSource& random);
    ClipEnds ends = ClipEnds::faded;
};

// Every effect clip the game plays, and the farm-yard ambience that barnyard screens loop under the music.
std::span<const SoundRecipe> SoundCatalog();

// Renders a clip, seeded from its path so that it never changes when other clips are added or edited.
AudioBuffer RenderSound(const SoundRecipe& recipe);

}  // namespace jw::audiogen
