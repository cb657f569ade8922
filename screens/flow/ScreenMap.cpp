#include "screens/flow/ScreenMap.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/GameLook.h"
#include "board/SettingsKeys.h"
#include "localization/Localization.h"
#include "localization/LocalizationSettings.h"
#include "platform/DataArrival.h"
#include "platform/Log.h"
#include "screens/flow/ComponentTables.h"
#include "screens/game/MahjongGameController.h"
#include "screens/layout/LayoutTree.h"

namespace jw {

ScreenMap::ScreenMap(const PackedData& packed) : looks_(LookTable::Load(packed)) {
    RegisterComponentKinds(kinds_);
    auto text = packed.ReadText(FILE);
    nlohmann::json map = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!map.is_object() || !map.value("screens", nlohmann::json()).is_object()) {
        DebugLog("The screen map " + FILE + " is missing or damaged: no screen can be loaded");
        return;
    }
    for (const auto& [name, entry] : map["screens"].items()) {
        screens_[name] = {entry.value("layout", ""), entry.value("look", ""),
                          entry.value("picturesOnly", false)};
    }
    const nlohmann::json templates = map.value("templates", nlohmann::json::object());
    for (const auto& [name, entry] : templates.items()) {
        templates_[name] = {entry.value("layout", ""), entry.value("look", "")};
    }
}

void ScreenMap::RegisterScreens(Engine& engine, std::shared_ptr<const ScreenMap> map) {
    engine.SetScreenDataCheck(
        [map, &engine](const std::string& screen) { return map->DataArrived(engine, screen); });
    for (const auto& [name, entry] : map->screens())
        engine.RegisterScreen(name, [map, screen = name](Engine& e) { map->Build(e, screen); });
    for (const auto& [name, entry] : map->templates()) {
        engine.RegisterTemplate(name,
                                [map, templateName = name](Engine& e, GameObject* parent) -> GameObject& {
                                    GameObject* made = nullptr;
                                    map->BuildTemplate(e, templateName, parent, &made);
                                    return *made;
                                });
    }
}

const Look* ScreenMap::LookOf(const Entry& entry, GameTypes gameType) const {
    if (entry.look != kLookOfGameType) return looks_.Find(entry.look);
    for (const auto& [name, look] : looks_.looks())
        if (look.gameType == gameType) return &look;
    return looks_.Find("Classic");
}

namespace {

// The names in a layout tree that lie in `folder` (the folder itself or a file in it).
void CollectNamesIn(const nlohmann::ordered_json& node, const std::string& folder,
                    std::vector<std::string>& names) {
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        if (text == folder || (text.starts_with(folder) && text[folder.size()] == '/')) names.push_back(text);
        return;
    }
    // A number or a flag iterates as itself: only lists and objects hold more.
    if (node.is_structured())
        for (const auto& child : node) CollectNamesIn(child, folder, names);
}

// Backgrounds a screen shows one of, as a stored setting chooses: a component's list of pictures (the classic
// game screen's backgrounds), or the pictures of objects that are shown one at a time (the remastered table
// tops). A screen waits only for the one chosen; the component that shows another waits for it in turn.
struct PictureChoice {
    std::string_view component;
    std::string_view field;
    std::vector<std::string_view> objects;
    const IntSetting& chosen;
    // The setting's value that chooses the first picture.
    int first;
    // Whether a value beyond the pictures shows the first (else none).
    bool elseFirst;
};

const std::vector<PictureChoice>& PictureChoices() {
    static const std::vector<PictureChoice> choices{
        {"GameSceneBackground", "BackgroundSprites", {}, setting::ClassicGameSceneBackground, 0, true},
        {"", "", {"RedBoard", "BlueBoard", "GreenBoard"}, setting::TableTop, 1, false},
    };
    return choices;
}

// Takes the pictures of `choice` out of the layout tree below `node` (so that they are not waited for all
// together), in the choice's order; an object's picture goes to its place in `pictures`.
void TakeChoice(nlohmann::ordered_json& node, const PictureChoice& choice,
                std::vector<std::string>& pictures) {
    if (node.is_array()) {
        for (auto& child : node) TakeChoice(child, choice, pictures);
        return;
    }
    if (!node.is_object()) return;
    const auto object = std::find(choice.objects.begin(), choice.objects.end(), node.value("name", ""));
    if (object != choice.objects.end() && node.contains("image") && node["image"].contains("sprite")) {
        pictures[static_cast<size_t>(object - choice.objects.begin())] = node["image"]["sprite"];
        node["image"].erase("sprite");
    }
    const std::string component(choice.component);
    const std::string field(choice.field);
    if (!component.empty() && node.contains("components") && node["components"].contains(component)) {
        nlohmann::ordered_json& fields = node["components"][component];
        if (fields.contains(field)) {
            for (const auto& picture : fields[field])
                if (picture.is_string()) pictures.push_back(picture.get<std::string>());
            fields.erase(field);
        }
    }
    if (node.contains("children")) TakeChoice(node["children"], choice, pictures);
}

}  // namespace

const ScreenMap::LookPictures& ScreenMap::PicturesNamed(Engine& engine, const Entry& entry,
                                                        const Look& look) const {
    const Vec2 size = engine.ScreenSize();
    const bool upright = size.y > size.x;
    const bool browser = DataComesLater();
    const std::string key =
        entry.layout + "/" + look.name + (upright ? "/upright" : "") + (browser ? "/browser" : "");
    auto found = lookPictures_.find(key);
    if (found != lookPictures_.end()) return found->second;
    LookPictures& pictures = lookPictures_[key];
    nlohmann::ordered_json tree =
        LayoutTree::Load(engine.packed(), entry.layout, look, upright, browser).objects;
    for (const PictureChoice& choice : PictureChoices()) {
        LookPictures::Choice taken{std::vector<std::string>(choice.objects.size()), &choice.chosen,
                                   choice.first, choice.elseFirst};
        TakeChoice(tree, choice, taken.pictures);
        const auto named = [](const std::string& picture) { return !picture.empty(); };
        if (std::any_of(taken.pictures.begin(), taken.pictures.end(), named))
            pictures.choices.push_back(std::move(taken));
    }
    if (auto tiles = look.Name("tiles")) {
        std::vector<std::string> named;
        CollectNamesIn(tree, *tiles, named);
        pictures.namesTiles = !named.empty();
    }
    if (auto backdrop = look.Name("backdrop")) CollectNamesIn(tree, *backdrop, pictures.backgrounds);
    if (auto interface = look.Name("interface")) CollectNamesIn(tree, *interface, pictures.interfacePictures);
    return pictures;
}

bool ScreenMap::DataArrived(Engine& engine, std::string_view screen) const {
    auto entry = screens_.find(screen);
    const Look* look =
        entry == screens_.end() ? nullptr : LookOf(entry->second, engine.session().Get<GameLook>().gameType);
    if (!look) return true;
    if (entry->second.picturesOnly) {
        if (!DataComesLater()) return true;
        const LookPictures& pictures = PicturesNamed(engine, entry->second, *look);
        for (const auto* names : {&pictures.interfacePictures, &pictures.backgrounds})
            for (const std::string& picture : *names)
                if (DataStillArriving(picture)) return false;
        return true;
    }
    if (auto name = look->Name("interface"); name && DataStillArriving(*name)) return false;
    if (DataComesLater()) {
        // Only where data arrives later is it worth finding what the screen shows: the tiles where it shows
        // a board, and each background it names.
        const LookPictures& pictures = PicturesNamed(engine, entry->second, *look);
        if (auto tiles = look->Name("tiles"); tiles && pictures.namesTiles && DataStillArriving(*tiles))
            return false;
        // The high-contrast tiles stand in for the look's where the player chose them.
        if (pictures.namesTiles && engine.settings().Get(setting::HighContrastTiles) == 1)
            for (const std::string& tiles : {MahjongGameController::kHighContrastTiles,
                                             MahjongGameController::kHighContrastModelledTiles})
                if (DataStillArriving(tiles)) return false;
        for (const std::string& picture : pictures.backgrounds)
            if (DataStillArriving(picture)) return false;
        for (const LookPictures::Choice& choice : pictures.choices) {
            const int index = engine.settings().Get(*choice.chosen) - choice.first;
            const bool inRange = index >= 0 && static_cast<size_t>(index) < choice.pictures.size();
            if (!inRange && !choice.elseFirst) continue;
            const std::string& picture = choice.pictures[inRange ? static_cast<size_t>(index) : 0];
            if (!picture.empty() && DataStillArriving(picture)) return false;
        }
    } else if (auto tiles = look->Name("tiles"); tiles && DataStillArriving(*tiles)) {
        return false;
    }
    // The pictures with painted words of the language just chosen.
    return !DataStillArriving(LocalizationSettings::GENERAL_PATH + Localization::langCode(engine));
}

ScreenReport ScreenMap::Build(Engine& engine, std::string_view screen) const {
    auto entry = screens_.find(screen);
    const Look* look =
        entry == screens_.end() ? nullptr : LookOf(entry->second, engine.session().Get<GameLook>().gameType);
    if (!look) {
        DebugLog("Screen " + std::string(screen) + " has no look in " + LookTable::FILE);
        return {};
    }
    return builder_.Build(engine, entry->second.layout, *look);
}

ScreenReport ScreenMap::BuildTemplate(Engine& engine, std::string_view name, GameObject* parent,
                                      GameObject** made) const {
    GameObject& holder =
        parent ? parent->CreateChild(std::string(name)) : engine.CreateObject(std::string(name));
    // The template's object fills its place; its layout lays out what it holds.
    holder.rect() = RectTransform::Stretch();
    if (made) *made = &holder;
    auto entry = templates_.find(name);
    const Look* look = entry == templates_.end()
                           ? nullptr
                           : LookOf(entry->second, engine.session().Get<GameLook>().gameType);
    if (!look) {
        DebugLog("Template " + std::string(name) + " has no look in " + LookTable::FILE);
        return {};
    }
    return builder_.Build(engine, entry->second.layout, *look, &holder);
}

}  // namespace jw
