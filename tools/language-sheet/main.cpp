// jadewell-language-sheet: one screen of the game in every language on one picture, to look the texts over.
//
//   jadewell-language-sheet --out SHEET.png [--screens DIR] [--script FILE]
//
// Runs the game headless once per language folder under data/Localization and tiles the screenshots,
// each under its language code. The screen is the classic main menu with the reset-scores dialog open
// (its texts are drawn at run time, the dialog's picture by the art tool), or what --script shows: a
// headless script whose "screenshot {0}" lines name the shot. --screens DIR keeps the full-size shots.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kShotWidth = 1280;
constexpr int kShotHeight = 720;
// A cell has the 16:9 shape of the shot, at 3/8 of its size, so the pictures shrink without
// distortion. Change the two sizes together.
constexpr int kCellWidth = 480;
constexpr int kCellHeight = 270;
constexpr int kLabelHeight = 34;
constexpr int kColumns = 4;

const char* const kDefaultScript = "wait 2\ntap ResetScoresButton\nframes 2\nscreenshot {0}\n";

// A language is a folder that holds a file named Default, and its code is the folder's path below
// `root`. Depth counts from 0 at the root's own entries, so a/Default (depth 1) gives "a" and
// a/b/Default (depth 2) gives "a/b"; deeper files are passed over. A root that cannot be read
// gives an empty list.
std::vector<std::string> LanguageCodes(const fs::path& root) {
    std::vector<std::string> codes;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().filename() == "Default" && it.depth() <= 2)
            codes.push_back(fs::relative(it->path().parent_path(), root).generic_string());
    // Directory order is unspecified; sorting keeps each language in the same place from sheet to
    // sheet.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// A file that cannot be opened reads as an empty text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game in `code` and answers the screenshot it wrote.
std::optional<fs::path> Screenshot(const std::string& code, const std::string& scriptTemplate,
                                   const fs::path& work) {
    std::string name = code;
    // A code such as "a/b" would name a subfolder that does not exist, so its files are called
    // "a-b".
    std::replace(name.begin(), name.end(), '/', '-');
    const fs::path shot = work / (name + ".png");
    std::string script = scriptTemplate;
    // Each {0} is replaced, so a script that takes several shots writes them all to the same path.
    for (size_t at; (at = script.find("{0}")) != std::string::npos;) script.replace(at, 3, shot.string());
    const fs::path scriptFile = work / (name + ".script");
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the game starts.
    std::ofstream(scriptFile) << script;
    const fs::path data = work / ("data-" + name);
    // Each run gets its own data folder, emptied first, so that nothing saved by an earlier run
    // changes the picture.
    fs::remove_all(data);
    // The fixed seed and size keep the shots comparable between languages. Error output is
    // appended, so one stderr.txt gathers the messages of all the runs.
    const std::string command = std::string(JADEWELL_GAME_BINARY) + " --headless --seed 1 --size " +
                                std::to_string(kShotWidth) + "x" + std::to_string(kShotHeight) + " --lang " +
                                code + " --data-dir " + data.string() + " --script " + scriptFile.string() +
                                " > /dev/null 2>> " + (work / "stderr.txt").string();
    if (std::system(command.c_str()) != 0 || !fs::exists(shot)) {
        std::cerr << "the game did not take the " << code << " screenshot; see " << (work / "stderr.txt")
                  << "\n";
        return std::nullopt;
    }
    return shot;
}

void DrawLabel(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int x, int y) {
    // Without a font the sheet is still drawn, only without labels.
    if (!font) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{250, 244, 222, 255});
    if (!glyphs) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
    // Centred in the label strip: glyphs 28 pixels high start 3 pixels down in the 34.
    SDL_Rect target{x, y + (kLabelHeight - glyphs->h) / 2, glyphs->w, glyphs->h};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(glyphs);
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    // Options are taken as pairs of name and value. A last name without a value is dropped, so a
    // bare --out ends at the usage text; of a repeated option the last value counts.
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    if (!options.count("--out")) {
        std::cerr << "usage: jadewell-language-sheet --out SHEET.png [--screens DIR] [--script FILE]\n";
        return 2;
    }
    const std::string script = options.count("--script") ? ReadText(options["--script"]) : kDefaultScript;
    const fs::path work = options.count("--screens") ? fs::path(options["--screens"])
                                                     : fs::temp_directory_path() / "jadewell-language-sheet";
    fs::create_directories(work);

    const std::vector<std::string> codes = LanguageCodes(fs::path(JADEWELL_SOURCE_DATA_DIR) / "Localization");
    // Rounds up, so that a part-filled last row gets its space: 9 languages in 4 columns need (9 +
    // 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(codes.size()) + kColumns - 1) / kColumns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, kColumns * kCellWidth, rows * (kCellHeight + kLabelHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = sheet ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
    if (!renderer || TTF_Init() != 0) {
        std::cerr << "cannot draw the sheet: " << SDL_GetError() << "\n";
        return 1;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first one; it
    // smooths the shrunken shots.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawColor(renderer, 30, 30, 30, 255);
    SDL_RenderClear(renderer);
    const fs::path labelFont = fs::path(JADEWELL_GENERATED_DATA_DIR) / "Fonts" / "NotoSans-Bold.ttf";
    TTF_Font* font = TTF_OpenFont(labelFont.c_str(), 20);
    int failures = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        // Cells fill row by row: the sixth language (i = 5) lands in column 1 of row 1, at x = 480
        // and y = 304.
        const int x = static_cast<int>(i % kColumns) * kCellWidth;
        const int y = static_cast<int>(i / kColumns) * (kCellHeight + kLabelHeight);
        // The label is drawn before the shot is taken, so a language that fails still shows up, as
        // a named empty cell.
        DrawLabel(renderer, font, codes[i], x + 10, y);
        auto shot = Screenshot(codes[i], script, work);
        SDL_Surface* picture = shot ? IMG_Load(shot->c_str()) : nullptr;
        if (!picture) {
            // One failed language does not stop the others; it only makes the exit status 1 at the
            // end.
            ++failures;
            continue;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_Rect target{x, y + kLabelHeight, kCellWidth, kCellHeight};
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(picture);
    }
    // SDL may hold draw calls back until now, so this has to come before the sheet's pixels are
    // saved.
    SDL_RenderPresent(renderer);
    const bool written = IMG_SavePNG(sheet, options["--out"].c_str()) == 0;
    // The font is closed while SDL_ttf is still running, and the renderer goes before the surface
    // it draws on.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    if (!written) std::cerr << "cannot write " << options["--out"] << "\n";
    // Status 0 means a complete sheet. With 1 the sheet may still have been written, with some
    // cells empty.
    return written && failures == 0 ? 0 : 1;
}
