/*
 * Lets the game's score and saved-game files be looked at, and score files be written, from a
 * command line. RunDataTool picks one command, which reads its input whole, converts it with the
 * game's own codecs and prints or writes the result. Each failure goes through Fail or the usage
 * text to the error stream, so that standard output carries results only. The streams are passed
 * in, so the commands can run without a real console.
 */
#include "tools/jadewell-data/DataTool.h"

#include <exception>
#include <istream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "board/SavedGameData.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "progress/GameClock.h"
#include "progress/JadewellGameData.h"
#include "progress/ScoresCodec.h"

namespace jw {

namespace {

constexpr int kDone = 0;
constexpr int kBadInput = 1;

constexpr const char* kUsage =
    "usage: jadewell-data scores decode FILE     print the scores file's records as JSON, as stored\n"
    "       jadewell-data scores encode FILE     write FILE as a scores file from JSON on standard input\n"
    "       jadewell-data savedgame show FILE    print a saved game\n";

// Gives back the exit status, so that a command can report and leave in one return statement.
int Fail(std::ostream& err, const std::string& message) {
    err << "jadewell-data: " << message << "\n";
    return kBadInput;
}

// The records exactly as the file holds them: no level check, so what is shown is what is stored.
int DecodeScores(const std::string& file, std::ostream& out, std::ostream& err) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return Fail(err, "cannot read " + file);
    try {
        std::string json = ScoresCodec::UnZip(*text);
        if (json.empty()) return Fail(err, file + " holds no records");
        // The trip through JadewellGameData shows the records in the form that EncodeScores also
        // builds. The ordered JSON type keeps the keys in ToJson's order, where the plain one
        // would sort them.
        out << nlohmann::ordered_json::parse(JadewellGameData::FromJson(json).ToJson()).dump(2) << "\n";
        return kDone;
    } catch (const std::exception& error) {
        return Fail(err, file + " is not a scores file: " + error.what());
    }
}

// The conversion is finished before the file is touched, so input that does not parse leaves an
// existing scores file as it was.
int EncodeScores(const std::string& file, std::istream& in, std::ostream& err) {
    std::string json(std::istreambuf_iterator<char>(in), {});
    std::string encoded;
    try {
        encoded = ScoresCodec::Zip(JadewellGameData::FromJson(json).ToJson());
    } catch (const std::exception& error) {
        return Fail(err, std::string("standard input is not a record set: ") + error.what());
    }
    if (!WriteFileAtomically(file, encoded)) return Fail(err, "cannot write " + file);
    return kDone;
}

// Borrows the game's own clock for the format: the seconds go into `timer`, and the text is read
// from `GameTime` after a RunTimer call with 0.
std::string ClockText(int seconds) {
    GameClock clock;
    clock.timer = static_cast<float>(seconds);
    clock.RunTimer(0, false);
    return clock.GameTime;
}

std::string Describe(const DTile& tile) {
    return tile.Name + " (row " + std::to_string(tile.Row) + ", column " + std::to_string(tile.Colum) +
           ", depth " + std::to_string(tile.Depth) + ")";
}

void PrintSavedGame(const SavedPuzzleGameData& game, std::ostream& out) {
    out << "Chapter " << game.ChapterID << ", level " << game.LevelID << "\n"
        << "Time: " << ClockText(game.TimeSeconds) << " (" << game.TimeSeconds << " s)\n"
        << "Hints used: " << game.Hints << "\n"
        << "Placed tiles: " << game.AllPuzzleTiles.size() << "\n";
    for (const DTile& tile : game.AllPuzzleTiles) out << "  " << Describe(tile) << "\n";
    out << "Removed pairs, oldest first: " << game.DeletedPairs.size() << "\n";
    for (const DTPair& pair : game.DeletedPairs)
        out << "  " << Describe(pair.Tile1) << " + " << Describe(pair.Tile2) << "\n";
}

int ShowSavedGame(const std::string& file, std::ostream& out, std::ostream& err) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return Fail(err, "cannot read " + file);
    // An empty file counts as having no saved game, which is a normal answer with status 0 and not
    // a parse error.
    if (text->empty()) {
        out << "No saved game: " << file << " is empty\n";
        return kDone;
    }
    std::optional<SavedPuzzleGameData> game = ParseSavedGame(*text);
    if (!game) {
        // ParseSavedGame gives no reason itself, so the newest log line is quoted, if there is
        // one. Anything logged between the parse and this line would be quoted instead.
        std::string reason = Log::Get().Lines().empty() ? "" : ": " + Log::Get().Lines().back();
        return Fail(err, file + " is not a saved game" + reason);
    }
    PrintSavedGame(*game, out);
    return kDone;
}

}  // namespace

int RunDataTool(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // The program's name is not among the arguments, so each command has exactly three: group,
    // action and file. Any other count or wording ends at the usage text.
    if (arguments.size() == 3) {
        const std::string& file = arguments[2];
        if (arguments[0] == "scores" && arguments[1] == "decode") return DecodeScores(file, out, err);
        if (arguments[0] == "scores" && arguments[1] == "encode") return EncodeScores(file, in, err);
        if (arguments[0] == "savedgame" && arguments[1] == "show") return ShowSavedGame(file, out, err);
    }
    err << kUsage;
    return kBadInput;
}

}  // namespace jw
