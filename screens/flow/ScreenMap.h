#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/GameLook.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "screens/layout/ComponentKinds.h"
#include "screens/layout/ScreenBuilder.h"
#include "screens/looks/LookTable.h"

namespace jw {

// The game's screens as data: "Screens/Screens.json" names each screen with its layout and its look, and
// every one is registered with the engine to be built by the screen builder. Its "templates" are objects
// that a screen places at run time (the board of the augmented-reality screen), each built from its layout
// under an object of its own, named as the template.
class ScreenMap {
  public:
    static inline const std::string FILE = "Screens/Screens.json";
    // The look of a screen that several looks share (the tutorial): the one of the current game type.
    static inline const std::string kLookOfGameType = "ofGameType";

    struct Entry {
        std::string layout;
        std::string look;
        // A screen of pictures alone, without words or code that shows more ("picturesOnly": the start-up
        // screen): it waits only for the pictures its layout names, so that it shows while the rest of its
        // look and the language are still on their way.
        bool picturesOnly = false;
    };

    // Reads the map and the look table from the packed data.
    explicit ScreenMap(const PackedData& packed);
    // Registers every screen of the map with the engine, to be built from its layout when loaded.
    static void RegisterScreens(Engine& engine, std::shared_ptr<const ScreenMap> map);

    const std::map<std::string, Entry, std::less<>>& screens() const { return screens_; }
    const std::map<std::string, Entry, std::less<>>& templates() const { return templates_; }
    const LookTable& looks() const { return looks_; }
    const ComponentKinds& kinds() const { return kinds_; }
    // Whether the pictures of `screen`'s look and of the language are there (not still being fetched): the
    // look's interface, its tiles (where data arrives later, only for a screen that shows a board), each of
    // its backgrounds the screen names, and the language's pictures and fonts. A screen of pictures alone
    // waits only for the interface pictures and backgrounds its layout names.
    bool DataArrived(Engine& engine, std::string_view screen) const;
    // Builds `screen` at the top of the current screen, as loading it would.
    ScreenReport Build(Engine& engine, std::string_view screen) const;
    // Builds template `name` under `parent` (the top of the screen when none); `made` receives its object.
    ScreenReport BuildTemplate(Engine& engine, std::string_view name, GameObject* parent,
                               GameObject** made = nullptr) const;

  private:
    // The entry's look; the entry that takes the look of the game type takes that of `gameType`.
    const Look* LookOf(const Entry& entry, GameTypes gameType) const;
    // What of the look's pictures a screen's layout names, as the screen's shape lays it out; found once for
    // each layout, look and shape.
    struct LookPictures {
        bool namesTiles = false;
        std::vector<std::string> interfacePictures;
        // The backgrounds the screen shows whatever the player chose.
        std::vector<std::string> backgrounds;
        // Backgrounds the screen shows one of, as a stored setting chooses.
        struct Choice {
            std::vector<std::string> pictures;
            const IntSetting* chosen = nullptr;
            int first = 0;
            bool elseFirst = false;
        };
        std::vector<Choice> choices;
    };
    const LookPictures& PicturesNamed(Engine& engine, const Entry& entry, const Look& look) const;

    LookTable looks_;
    ComponentKinds kinds_;
    ScreenBuilder builder_{kinds_};
    std::map<std::string, Entry, std::less<>> screens_;
    std::map<std::string, Entry, std::less<>> templates_;
    mutable std::map<std::string, LookPictures, std::less<>> lookPictures_;
};

}  // namespace jw
