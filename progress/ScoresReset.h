#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "board/GameLook.h"
#include "progress/OnlineScoresReset.h"
#include "progress/ScoresFile.h"

namespace jw {

// What the reset dialog does: every stored result of normal and speed play is replaced by a new record set,
// and for a logged-in player the service's statistics go back to zero too. The tournament scores, the
// settings store's counters and the saved game are not touched. Whether the player is logged in is told by
// the one who opens the dialog.
class ScoresReset {
  public:
    static constexpr float HIDE_AFTER_OK_SECONDS = 1.0f;
    static constexpr float HIDE_AFTER_CANCEL_SECONDS = 0.5f;

    ScoresReset(const DataFolder& folder, OnlineScoresReset& online, bool loggedIn)
        : file_(folder), online_(online), loggedIn_(loggedIn) {}

    const std::filesystem::path& filename() const { return file_.Path(); }

    // False when the file could not be written: then the dialog stays open and the service is left alone.
    bool OkButton_pressed();

    // The dialog's localized picture; the remastered look keeps the one of its screen.
    static std::optional<std::string_view> DialogPictureName(Styles style);

  private:
    ScoresFile file_;
    OnlineScoresReset& online_;
    bool loggedIn_;
};

}  // namespace jw
