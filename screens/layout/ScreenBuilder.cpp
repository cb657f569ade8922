/*
 * Turns a layout tree into live interface objects and reports what could not be built. Build loads
 * the tree for the screen's shape, then hands it to a ScreenBuild, which works in two passes. The
 * first makes each object with its widgets and components, depth first, and queues component
 * fields and button clicks. The second binds those queues, once the objects and components they
 * may refer to exist, and then hides the inactive nodes. Bad data mostly ends in a logged problem
 * or a default, so the rest of the screen still appears.
 */
#include "screens/layout/ScreenBuilder.h"

#include <functional>

#include "localization/Localization.h"
#include "platform/Canvas.h"
#include "platform/DataArrival.h"
#include "platform/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tooltip.h"
#include "screens/layout/LayoutTree.h"
#include "screens/layout/OrientationRect.h"

namespace jw {

namespace {

using json = nlohmann::ordered_json;

// Accepts only an array of exactly two numbers; [10], [1, 2, 3] or ["a", 2] gives the fallback
// without a reported problem. The node itself must be a JSON object, since value() throws a type
// error on anything else.
Vec2 ReadVec2(const json& node, const char* key, Vec2 fallback) {
    const json& value = node.value(key, json());
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return fallback;
    return {value[0].get<float>(), value[1].get<float>()};
}

// "stretch"; {"anchor", "position", "size", "pivot"} for a box at one anchor point; {"insets": [left, top,
// right, bottom]} for the parent less its margins; or the full {"anchorMin", "anchorMax", "pivot",
// "position", "size"}. "scale" goes with any of them.
RectTransform ReadRect(const json& rect) {
    // A string other than "stretch", or any other value that is not an object, falls through to a
    // default RectTransform without a report.
    if (rect.is_string() && rect.get<std::string>() == "stretch") return RectTransform::Stretch();
    if (!rect.is_object()) return {};
    RectTransform result;
    // The forms are tried in order, so "insets" wins over "anchor", and "anchor" over the full
    // form. at() throws when fewer than four insets are written, and MakeObject catches that.
    if (rect.contains("insets")) {
        const json& insets = rect["insets"];
        float left = insets.at(0), top = insets.at(1), right = insets.at(2), bottom = insets.at(3);
        // Anchored to the whole parent, the size is what is added to the parent's size, so margins
        // make it negative, and the position moves the centre by half the difference of opposite
        // margins. [10, 20, 30, 40] gives position (-10, -10) and size (-40, -60).
        result = {{0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {(left - right) / 2, (top - bottom) / 2},
                  {-(left + right), -(top + bottom)},
                  {1, 1}};
    } else if (rect.contains("anchor")) {
        result = RectTransform::At(ReadVec2(rect, "anchor", {0.5f, 0.5f}), ReadVec2(rect, "position", {}),
                                   ReadVec2(rect, "size", {100, 100}), ReadVec2(rect, "pivot", {0.5f, 0.5f}));
    } else {
        // Each key that is absent or malformed keeps the default RectTransform's own value, so a
        // node may write just the parts it changes.
        result.anchorMin = ReadVec2(rect, "anchorMin", result.anchorMin);
        result.anchorMax = ReadVec2(rect, "anchorMax", result.anchorMax);
        result.pivot = ReadVec2(rect, "pivot", result.pivot);
        result.position = ReadVec2(rect, "position", result.position);
        result.size = ReadVec2(rect, "size", result.size);
    }
    // Read last because both branches above that assign a whole RectTransform would overwrite an
    // earlier scale.
    result.scale = ReadVec2(rect, "scale", result.scale);
    return result;
}

// Any name other than "left" or "right", a misspelt one included, centres the text without a
// report.
HorizontalAlign ReadAlign(const std::string& align) {
    if (align == "left") return HorizontalAlign::Left;
    if (align == "right") return HorizontalAlign::Right;
    return HorizontalAlign::Center;
}

VerticalAlign ReadVerticalAlign(const std::string& align) {
    if (align == "top") return VerticalAlign::Top;
    if (align == "bottom") return VerticalAlign::Bottom;
    return VerticalAlign::Middle;
}

// "linear" is not in the table: it reaches the final return just as an unknown name does, so a
// misspelt ease plays as linear without a report.
Ease ReadEase(const std::string& ease) {
    static const std::pair<const char*, Ease> kEases[] = {
        {"inQuad", Ease::InQuad},   {"outQuad", Ease::OutQuad},   {"inOutQuad", Ease::InOutQuad},
        {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic}, {"inOutCubic", Ease::InOutCubic},
        {"outBack", Ease::OutBack}};
    for (const auto& [name, value] : kEases)
        if (ease == name) return value;
    return Ease::Linear;
}

// One build of a screen: the objects made so far, the components waiting for their fields, and what went
// wrong.
class ScreenBuild final : public BindContext {
  public:
    // Keeps references to the engine, kinds and look, so all three must outlive the build. Build
    // creates one of these for a single run and then drops it.
    ScreenBuild(Engine& engine, const ComponentKinds& kinds, const Look& look, std::string screen)
        : engine_(engine), kinds_(kinds), look_(look), screen_(std::move(screen)) {}

    // The order matters. A field may name an object written later in the tree, and a button may
    // call a component placed later, so nothing is bound until every node has been made. Nodes
    // marked inactive are switched off after that, when binding has finished with them.
    void Run(const json& objects, GameObject* parent) {
        for (const auto& node : objects) MakeObject(node, parent);
        for (auto& pending : pendingFields_) BindFields(pending);
        for (auto& pending : pendingClicks_) BindClick(pending);
        for (GameObject* object : hiddenAtEnd_) object->SetActive(false);
    }

    // Each problem goes both to the log, with screen and look named, and to the report in the
    // order found. It does not stop the build; callers decide what to skip.
    void Problem(const std::string& problem) {
        DebugLog("Screen " + screen_ + " (" + look_.name + "): " + problem);
        report_.problems.push_back(problem);
    }
    ScreenReport& report() { return report_; }

    // A reference matches a whole path or its tail from a '/' on: "Panel/Title" finds
    // "Canvas/Panel/Title" but not "Canvas/SidePanel/Title". Two matches give null, even if one of
    // them is exact, so an ambiguous reference is never settled by order. Repeated objects
    // therefore need enough of their path to tell them apart.
    GameObject* FindObject(std::string_view reference) const override {
        GameObject* found = nullptr;
        for (size_t i = 0; i < made_.size(); ++i) {
            GameObject* object = made_[i];
            const std::string& path = madePaths_[i];
            const bool matches =
                path == reference || (path.size() > reference.size() && path.ends_with(reference) &&
                                      path[path.size() - reference.size() - 1] == '/');
            if (!matches) continue;
            if (found) return nullptr;
            found = object;
        }
        return found;
    }
    // Empty names are left out; a picture used by several widgets is listed once for each use.
    void UsesPicture(const std::string& picture) override {
        if (!picture.empty()) report_.pictures.push_back(picture);
    }

  private:
    // The fields are a copy of the JSON, kept until the binding pass. The component is held by
    // address, so it must stay where it was created.
    struct PendingFields {
        const ComponentKind* kind;
        Component* component;
        json fields;
        // An index rather than a pointer, because report_.components grows while objects are made
        // and may move its entries.
        size_t reportIndex;
    };
    struct PendingClick {
        Button* button;
        std::string operation;
    };

    // Catches JSON errors node by node. The failing object keeps what it received before the error
    // and loses the rest of its node, but its siblings are still built, because each child comes
    // through here with its own try block.
    void MakeObject(const json& node, GameObject* parent) {
        try {
            MakeObjectOrThrow(node, parent);
        } catch (const json::exception& error) {
            Problem("an object under " + (parent ? parent->Path() : std::string("the screen")) +
                    " has a value of the wrong kind: " + error.what());
        }
    }

    void MakeObjectOrThrow(const json& node, GameObject* parent) {
        if (!node.is_object()) {
            Problem("an object must be a JSON object");
            return;
        }
        // A missing name is reported yet the object is still made, with an empty name. A name that
        // is not a string throws instead, before any object exists.
        const std::string name = node.value("name", "");
        if (name.empty())
            Problem("an object under " + (parent ? parent->Path() : "the screen") + " has no name");
        GameObject& object = parent ? parent->CreateChild(name) : engine_.CreateObject(name);
        // These two lists must grow together: FindObject pairs them by index. The path is taken
        // now, so a later change of name or parent would not be seen by lookups.
        made_.push_back(&object);
        madePaths_.push_back(object.Path());
        if (node.contains("rect")) object.rect() = ReadRect(node["rect"]);
        if (node.contains("portraitRect")) {
            OrientationRect& orientation = object.AddComponent<OrientationRect>();
            // Must follow the reading of "rect" above, since the landscape placement is copied
            // from the object's current rect. A node with only "portraitRect" gets the default
            // rect as its landscape one.
            orientation.landscape = object.rect();
            orientation.portrait = ReadRect(node["portraitRect"]);
        }
        if (node.contains("canvas")) AddCanvas(object, node["canvas"]);
        if (node.contains("image")) AddImage(object, node["image"]);
        if (node.contains("text")) AddText(object, node["text"]);
        if (node.contains("button")) AddButton(object, node["button"]);
        if (node.contains("input")) AddInput(object, node["input"]);
        if (node.contains("tooltip")) AddTooltip(object, node["tooltip"]);
        if (node.contains("animator")) AddAnimator(object, node["animator"]);
        // Held in a named variable because items() only refers to the JSON it walks; value()
        // returns a temporary that would be gone during the loop. The ordered JSON type keeps the
        // components in the order written.
        const json componentsTable = node.value("components", json::object());
        for (const auto& [type, fields] : componentsTable.items()) AddComponent(object, type, fields);
        // Children come after this object's own components, so placed_ lists a parent's components
        // before those of its descendants.
        for (const auto& child : node.value("children", json::array())) MakeObject(child, &object);
        // The grid counts the children and replaces their rects, so it has to run once they all
        // exist. A child's own "rect" is lost here.
        if (node.contains("grid")) PlaceInGrid(object, node["grid"]);
        if (!node.value("active", true)) hiddenAtEnd_.push_back(&object);
    }

    // {"columns": 7, "cell": [w, h], "spacing": [x, y], "scale": s}: the children in rows of `columns`, in
    // the order written, each of the cell's size at scale s (default 1), the whole grid centred on the
    // object.
    void PlaceInGrid(GameObject& object, const json& grid) {
        const int columns = grid.value("columns", 0);
        const int count = static_cast<int>(object.children().size());
        if (columns <= 0 || count == 0) {
            Problem("the grid of " + object.Path() + " needs columns and children");
            return;
        }
        const Vec2 cell = ReadVec2(grid, "cell", {100, 100});
        const Vec2 spacing = ReadVec2(grid, "spacing", {0, 0});
        const float scale = grid.value("scale", 1.0f);
        // Rounds up so a part-filled last row counts: 21 children in 7 columns give 27 / 7 = 3
        // rows, and 22 give 28 / 7 = 4.
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            // Offsets from the middle of the grid: 7 columns run from -3 to 3 and 3 rows from -1
            // to 1, while an even count gives halves, such as -0.5 and 0.5 for 2. A short last row
            // starts at the left like the others and is not centred.
            const float column = static_cast<float>(i % columns) - (static_cast<float>(columns) - 1) / 2;
            const float row = static_cast<float>(i / columns) - (static_cast<float>(rows) - 1) / 2;
            // The step uses the scaled cell but the spacing as written. With cell [100, 50],
            // spacing [10, 10] and scale 0.5 the steps are 60 and 35, so the first of 21 children
            // in 7 columns lies at (-180, -35).
            const Vec2 at{column * (cell.x * scale + spacing.x), row * (cell.y * scale + spacing.y)};
            RectTransform& rect = object.children()[i]->rect();
            // The size stays the unscaled cell; the scale set next shrinks or grows the child with
            // its contents. At() replaces the whole rect, so the scale has to be set after it.
            rect = RectTransform::At({0.5f, 0.5f}, at, cell);
            rect.scale = {scale, scale};
        }
    }

    // Colours are written as names that the look resolves, so one layout can be coloured
    // differently by each look. An absent key keeps the fallback quietly; a name the look lacks
    // keeps it too, but is reported. A value that is not a string is looked up as the empty name.
    Color ColorOf(const json& node, const char* key, Color fallback) {
        if (!node.contains(key)) return fallback;
        const std::string name = node[key].is_string() ? node[key].get<std::string>() : "";
        if (auto color = look_.ColorOf(name)) return *color;
        Problem("no colour " + name);
        return fallback;
    }

    void AddCanvas(GameObject& object, const json& node) {
        Canvas& canvas = object.AddComponent<Canvas>();
        const json& layer = node.value("layer", json());
        // Without a "layer" string the canvas keeps its default sorting order, with no report; a
        // name the look does not know is reported and leaves the same default.
        if (layer.is_string()) {
            auto found = look_.layers.find(layer.get<std::string>());
            if (found == look_.layers.end()) {
                Problem("no layer " + layer.get<std::string>());
            } else {
                canvas.sortingOrder = found->second;
            }
        }
    }

    void AddImage(GameObject& object, const json& node) {
        Image& image = object.AddComponent<Image>();
        image.sprite = node.value("sprite", "");
        UsesPicture(image.sprite);
        image.color = ColorOf(node, "color", image.color);
        if (node.contains("border")) {
            const json& border = node["border"];
            // Writing a border is what makes the image sliced. It must hold at least four numbers,
            // as at() throws on a shorter list and the rest of the node is then skipped.
            image.sliced = true;
            image.border = {border.at(0), border.at(1), border.at(2), border.at(3)};
        }
        // Passing the current value as the fallback keeps the widget's own default wherever the
        // layout is silent.
        image.preserveAspect = node.value("preserveAspect", image.preserveAspect);
        image.coverArea = node.value("coverArea", image.coverArea);
        image.raycastTarget = node.value("raycastTarget", image.raycastTarget);
    }

    void AddText(GameObject& object, const json& node) {
        Text& text = object.AddComponent<Text>();
        // Every text the screen data shows is a string key; components fill the texts that have none.
        if (node.contains("key"))
            text.text = Localization::getLocalizedString(engine_, node.value("key", ""));
        text.fontSize = node.value("size", text.fontSize);
        text.color = ColorOf(node, "color", text.color);
        text.bold = node.value("bold", text.bold);
        text.wrap = node.value("wrap", text.wrap);
        if (node.contains("align")) text.horizontal = ReadAlign(node.value("align", ""));
        if (node.contains("valign")) text.vertical = ReadVerticalAlign(node.value("valign", ""));
        // Long translations shrink, down to this share of the size, rather than leave their box.
        if (node.value("shrinkTo", json()).is_number()) {
            // Uses the size read above. With "size" 40 and "shrinkTo" 0.5 the text may shrink from
            // 40 down to 20, and it never grows past the written size.
            text.bestFit = true;
            text.minSize = text.fontSize * node.value("shrinkTo", 1.0f);
            text.maxSize = text.fontSize;
        }
        text.raycastTarget = node.value("raycastTarget", text.raycastTarget);
    }

    // {"placeholder": key, "size", "color", "password", "limit"}: a one-line text entry.
    void AddInput(GameObject& object, const json& node) {
        InputField& input = object.AddComponent<InputField>();
        if (node.contains("placeholder"))
            input.placeholder = Localization::getLocalizedString(engine_, node.value("placeholder", ""));
        input.fontSize = node.value("size", input.fontSize);
        input.padding = node.value("padding", input.padding);
        input.textColor = ColorOf(node, "color", input.textColor);
        // The caret follows the text colour, so this line must come after the colour has been
        // read.
        input.caretColor = input.textColor;
        input.password = node.value("password", input.password);
        input.characterLimit = node.value("limit", input.characterLimit);
    }

    void AddButton(GameObject& object, const json& node) {
        Button& button = object.AddComponent<Button>();
        if (node.contains("pressed")) {
            button.swapSprites = true;
            button.sprites.pressed = node.value("pressed", "");
            UsesPicture(button.sprites.pressed);
        }
        // Only noted here: the component that offers the operation may be placed later in the
        // tree, so BindClick resolves it after all nodes are made.
        if (node.contains("onClick")) pendingClicks_.push_back({&button, node.value("onClick", "")});
    }

    void AddTooltip(GameObject& object, const json& node) {
        Tooltip& tooltip = object.AddComponent<Tooltip>();
        // An empty key leaves the text to the component that owns the button.
        const std::string key = node.is_string() ? node.get<std::string>() : "";
        // The tooltip component is added even without a key, so other code can find it with
        // GetComponent and set its text, as the leaderboard screens do for their back buttons.
        if (!key.empty()) tooltip.SetTooltipText(Localization::getLocalizedString(engine_, key));
    }

    // {"states": [{"name", "tracks": [{"property", "from", "to", "delay", "duration", "ease"}], "loop",
    //   "hideAtEnd"}], "transitions": [{"from", "to", "parameter", "value"}]}; the first state plays first.
    void AddAnimator(GameObject& object, const json& node) {
        Animator& animator = object.AddComponent<Animator>();
        for (const json& stateNode : node.value("states", json::array())) {
            AnimationState state;
            state.name = stateNode.value("name", "");
            state.loop = stateNode.value("loop", false);
            for (const json& trackNode : stateNode.value("tracks", json::array())) {
                TweenTrack track;
                const std::string property = trackNode.value("property", "position");
                // Any property other than "alpha" or "scale" animates the position, which is also
                // the default.
                track.property = property == "alpha"   ? TweenProperty::Alpha
                                 : property == "scale" ? TweenProperty::Scale
                                                       : TweenProperty::Position;
                // Both ends must be two-number arrays whatever the property, alpha included; a
                // single number is not accepted by ReadVec2 and leaves the default Vec2.
                track.from = ReadVec2(trackNode, "from", {});
                track.to = ReadVec2(trackNode, "to", {});
                track.delay = trackNode.value("delay", 0.0f);
                track.duration = trackNode.value("duration", 1.0f);
                track.ease = ReadEase(trackNode.value("ease", "linear"));
                state.tracks.push_back(track);
            }
            // A panel that has gone out of sight is hidden, so it no longer takes the pointer.
            if (stateNode.value("hideAtEnd", false)) {
                GameObject* hidden = &object;
                // This hides the object that carries the animator, together with its children,
                // when the state ends.
                state.onEnd = [hidden] { hidden->SetActive(false); };
            }
            animator.AddState(std::move(state));
        }
        for (const json& transition : node.value("transitions", json::array())) {
            // "value" defaults to true, so a transition that waits for its parameter to be false
            // has to say so.
            animator.AddTransition({transition.value("from", ""), transition.value("to", ""),
                                    transition.value("parameter", ""), transition.value("value", true)});
        }
    }

    // Places the component at once but leaves its fields for later. A type that is not registered
    // is reported and skipped, so a button calling it is reported as well.
    void AddComponent(GameObject& object, const std::string& type, const json& fields) {
        const ComponentKind* kind = kinds_.Find(type);
        if (!kind) {
            Problem("no component " + type + " (on " + object.Path() + ")");
            return;
        }
        Component& component = kind->add(object);
        placed_.push_back({kind, &component});
        report_.components.push_back({type, object.Path(), {}});
        // Fields that are not an object become an empty one, so every required field of the
        // component is then reported as unassigned. The index is that of the report entry pushed
        // just above.
        pendingFields_.push_back(
            {kind, &component, fields.is_object() ? fields : json::object(), report_.components.size() - 1});
    }

    void BindFields(PendingFields& pending) {
        const ComponentKind& kind = *pending.kind;
        // This reference stays valid through the loops because report entries for components are
        // added only while objects are made, which is over by now.
        auto& placed = report_.components[pending.reportIndex];
        for (const auto& [field, value] : pending.fields.items()) {
            auto binder = kind.fields.find(field);
            std::string error;
            if (binder == kind.fields.end()) {
                // The binder returns false and fills in the error when it cannot use the value;
                // each field is tried on its own, so one failure does not hold up the others.
                Problem(kind.name + " has no field " + field);
            } else if (!binder->second(*pending.component, value, *this, error)) {
                Problem(kind.name + "." + field + " on " + placed.object + " " + error);
            }
        }
        // Checks only that the key was written. A required field whose binder failed was reported
        // above and is not listed as unbound.
        for (const std::string& required : kind.requiredFields) {
            if (pending.fields.contains(required)) continue;
            placed.unboundFields.push_back(required);
            // The design's own words for a field the screen data left empty.
            Problem(kind.name + "." + required + " is null or not assigned in Inspector");
        }
    }

    // "Kind.Operation": the operation of the component of that kind nearest the button (on it or on one of
    // its parents, so each of many alike buttons calls its own), else of the first one on this screen.
    void BindClick(const PendingClick& pending) {
        // Splits at the first dot: "LeaderBoardController.BackToScene" gives that kind and
        // "BackToScene". Without a dot the whole string is taken as the kind and the operation is
        // empty.
        const size_t dot = pending.operation.find('.');
        const std::string type = pending.operation.substr(0, dot);
        const std::string operation = dot == std::string::npos ? "" : pending.operation.substr(dot + 1);
        const ComponentKind* kind = kinds_.Find(type);
        if (kind && kind->operations.contains(operation)) {
            if (Component* target = NearestOfKind(*kind, *pending.button)) {
                // A copy of the operation, because the listener runs long after this build has
                // ended; it holds nothing that belongs to the ScreenBuild.
                auto call = kind->operations.find(operation)->second;
                // A target destroyed before the button (a panel of its own) is no longer called.
                pending.button->AddListener(target->WhileAlive([call, target] { call(*target); }));
                return;
            }
        }
        Problem("the button " + pending.button->gameObject().Path() + " calls " + pending.operation +
                ", which no component of this screen offers");
    }

    // Climbs from the button to the root and takes the first object that carries the kind, so a
    // button inside a repeated row reaches its own row's component. Only components placed by this
    // build are considered, even when the screen hangs under an existing parent. Null means the
    // screen has none of this kind.
    Component* NearestOfKind(const ComponentKind& kind, const Button& button) const {
        Component* first = nullptr;
        for (const GameObject* at = &button.gameObject(); at; at = at->parent()) {
            for (const auto& [placedKind, component] : placed_) {
                if (placedKind != &kind) continue;
                if (&component->gameObject() == at) return component;
                // Set during the first pass over placed_, so it is the earliest placed component
                // of the kind, used when neither the button nor a parent carries one.
                if (!first) first = component;
            }
        }
        return first;
    }

    Engine& engine_;
    const ComponentKinds& kinds_;
    const Look& look_;
    std::string screen_;
    ScreenReport report_;
    // Entry i belongs to entry i of madePaths_.
    std::vector<GameObject*> made_;
    // The path of each made object; screens with hundreds of buttons look many of them up.
    std::vector<std::string> madePaths_;
    std::vector<GameObject*> hiddenAtEnd_;
    // In order of placement. Kinds are compared by address, so Find must give the same pointer for
    // the same type throughout a build.
    std::vector<std::pair<const ComponentKind*, Component*>> placed_;
    std::vector<PendingFields> pendingFields_;
    std::vector<PendingClick> pendingClicks_;
};

}  // namespace

ScreenReport ScreenBuilder::Build(Engine& engine, const std::string& layout, const Look& look,
                                  GameObject* parent) const {
    const Vec2 screen = engine.ScreenSize();
    // Upright means strictly taller than wide: 1080 x 1920 is upright, while a square screen is
    // laid out as landscape. The choice of tree is made once, here; a later turn of the screen is
    // followed only by objects with an OrientationRect.
    LayoutTree tree = LayoutTree::Load(engine.packed(), layout, look, screen.y > screen.x, DataComesLater());
    ScreenBuild build(engine, kinds_, look, layout);
    // Passed on before the run, so problems in reading the tree precede those of building it in
    // both log and report.
    for (const std::string& problem : tree.problems) build.Problem(problem);
    build.Run(tree.objects, parent);
    // report() returns a reference, so without the move the whole report would be copied; the
    // build is not used again after this.
    return std::move(build.report());
}

}  // namespace jw
