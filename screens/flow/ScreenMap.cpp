#include "screens/flow/ScreenMap.h"

#include <nlohmann/json.hpp>

#include "localization/Localization.h"
#include "localization/LocalizationSettings.h"
#include "platform/DataArrival.h"
#include "platform/Log.h"
#include "screens/flow/ComponentTables.h"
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
        screens_[name] = {entry.value("layout", ""), entry.value("look", "")};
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

const Look* ScreenMap::LookOf(const Entry& entry) const {
    if (entry.look != kLookOfGameType) return looks_.Find(entry.look);
    for (const auto& [name, look] : looks_.looks())
        if (look.gameType == GamePlay::gameType) return &look;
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

}  // namespace

const ScreenMap::LookPictures& ScreenMap::PicturesNamed(Engine& engine, const Entry& entry,
                                                        const Look& look) const {
    const Vec2 size = engine.ScreenSize();
    const bool upright = size.y > size.x;
    const std::string key = entry.layout + "/" + look.name + (upright ? "/upright" : "");
    auto found = lookPictures_.find(key);
    if (found != lookPictures_.end()) return found->second;
    LookPictures& pictures = lookPictures_[key];
    const nlohmann::ordered_json tree =
        LayoutTree::Load(engine.packed(), entry.layout, look, upright).objects;
    if (auto tiles = look.Name("tiles")) {
        std::vector<std::string> named;
        CollectNamesIn(tree, *tiles, named);
        pictures.namesTiles = !named.empty();
    }
    if (auto backdrop = look.Name("backdrop")) CollectNamesIn(tree, *backdrop, pictures.backgrounds);
    return pictures;
}

bool ScreenMap::DataArrived(Engine& engine, std::string_view screen) const {
    auto entry = screens_.find(screen);
    const Look* look = entry == screens_.end() ? nullptr : LookOf(entry->second);
    if (!look) return true;
    if (auto name = look->Name("interface"); name && DataStillArriving(*name)) return false;
    if (DataComesLater()) {
        // Only where data arrives later is it worth finding what the screen shows: the tiles where it shows
        // a board, and each background it names.
        const LookPictures& pictures = PicturesNamed(engine, entry->second, *look);
        if (auto tiles = look->Name("tiles"); tiles && pictures.namesTiles && DataStillArriving(*tiles))
            return false;
        for (const std::string& picture : pictures.backgrounds)
            if (DataStillArriving(picture)) return false;
    } else if (auto tiles = look->Name("tiles"); tiles && DataStillArriving(*tiles)) {
        return false;
    }
    // The pictures with painted words of the language just chosen.
    return !DataStillArriving(LocalizationSettings::GENERAL_PATH + Localization::langCode());
}

ScreenReport ScreenMap::Build(Engine& engine, std::string_view screen) const {
    auto entry = screens_.find(screen);
    const Look* look = entry == screens_.end() ? nullptr : LookOf(entry->second);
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
    const Look* look = entry == templates_.end() ? nullptr : LookOf(entry->second);
    if (!look) {
        DebugLog("Template " + std::string(name) + " has no look in " + LookTable::FILE);
        return {};
    }
    return builder_.Build(engine, entry->second.layout, *look, &holder);
}

}  // namespace jw
