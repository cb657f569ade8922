/*
 * Plays a text script against a running engine, turning each line into calls on the engine and the
 * frames that follow them. Run reads a line, Execute splits off the verb and looks it up in the
 * command table, and the handler parses the rest with the small parsers at the top. Game time
 * advances through RunFrames, by a fixed step per frame. Commands that press something first turn
 * a target into screen coordinates through the object tree and the engine's hit test. A handler
 * that fails sets an error text, which ends the run.
 */
#include "platform/HeadlessDriver.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace jw {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Gives the first word and the trimmed remainder, so "pref int volume 5" gives "pref" and "int
// volume 5". Both views point into the caller's text, which has to outlive them.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    text = Trim(text);
    size_t space = text.find_first_of(" \t");
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), Trim(text.substr(space + 1))};
}

// The browser build's C++ library has no floating-point std::from_chars; a stream in the classic locale reads
// the same numbers whatever the player's locale, and a sign or space in front is refused as from_chars does.
std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t')
        return std::nullopt;
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    float value = 0;
    stream >> value;
    // fail() is asked before peek(), because peek() on a stream already at its end can set the
    // fail bit itself. Anything left over refuses the text, so "12x" is no number.
    if (stream.fail() || stream.peek() != std::char_traits<char>::eof() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The whole text must be the number: a leading plus or space, a trailing character, an empty text
// and a value too large for int are all refused. A minus is accepted, so callers check the sign
// themselves.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Cuts at the first separator, and ParseNumber refuses what is left over: "1,2,3" fails on "2,3",
// and "640, 360" on the space before the second number.
std::optional<std::pair<float, float>> ParsePair(std::string_view text, char separator) {
    size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    auto first = ParseNumber(text.substr(0, at));
    auto second = ParseNumber(text.substr(at + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

// The part of an object that can be seen: inside the screen and inside every clipping parent.
Rect VisibleRect(const GameObject& object, Vec2 screen) {
    // The walk below starts at the parent, so a clipping component on the object itself does not
    // cut the object. Callers test for a width or height of zero or less to learn that nothing can
    // be seen.
    Rect visible = object.ScreenRect().Intersect({0, 0, screen.x, screen.y});
    for (const GameObject* at = object.parent(); at; at = at->parent())
        for (const auto& component : at->components())
            if (component->enabled() && component->ClipsChildren())
                visible = visible.Intersect(at->ScreenRect());
    return visible;
}

// An inactive or dying object ends the descent, so nothing beneath it is found even if active
// itself. A match does not end it: a child with its parent's name is a second match.
void CollectActiveNamed(GameObject& object, std::string_view name, std::vector<GameObject*>& found) {
    if (object.pendingDestroy() || !object.activeSelf()) return;
    if (object.name() == name) found.push_back(&object);
    for (const auto& child : object.children()) CollectActiveNamed(*child, name, found);
}

}  // namespace

std::optional<Vec2> ParseSize(std::string_view text) {
    auto pair = ParsePair(text, 'x');
    // The limits are tested before the fractions are dropped: "1280.9x720" becomes 1280 by 720,
    // while "0.5x720" and "16384.5x720" are refused.
    if (!pair || pair->first < 1 || pair->second < 1 || pair->first > 16384 || pair->second > 16384)
        return std::nullopt;
    return Vec2{std::floor(pair->first), std::floor(pair->second)};
}

// Sets no bounds, so negative coordinates and points off the screen pass.
std::optional<Vec2> ParsePoint(std::string_view text) {
    auto pair = ParsePair(text, ',');
    if (!pair) return std::nullopt;
    return Vec2{pair->first, pair->second};
}

HeadlessDriver::HeadlessDriver(Engine& engine, Resizer resize, WallClock wallClock)
    : engine_(engine), resize_(std::move(resize)), wallClock_(std::move(wallClock)) {
    // Each frame waits for the work off the frame, so its answers land at the same frame in every run.
    engine_.background().SetWaitForWork(true);
    // The handlers capture this, so the driver must stay at the same address for as long as they
    // can be called. A later AddCommand with the same name replaces the built-in one.
    AddBuiltInCommands();
}

// The clock's starting point is arbitrary, so only the difference between two readings means
// anything.
double HeadlessDriver::SteadyClockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Stops early once the device asks to quit, so callers cannot count on `count` frames having run.
// Zero or a negative count runs none.
void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count && !engine_.device().quitRequested; ++i) {
        // The wait for the work off the frame is headless only (a window never waits for it), so it is not
        // counted in the frame's time.
        engine_.background().WaitUntilIdle();
        const double start = wallClock_();
        engine_.Frame(kFrameSeconds);
        const double seconds = wallClock_() - start;
        // The frame number and screen name logged below are read after the frame, so they tell the
        // state it left behind.
        if (seconds <= kSlowFrameSeconds) continue;
        std::ostringstream line;
        line << kSlowFrameLog << ' ' << std::fixed << std::setprecision(2) << seconds
             << " s of wall-clock time: frame " << engine_.time().frameCount << " on "
             << engine_.ActiveScreenName();
        DebugLog(line.str());
    }
}

// Coordinates are tried first and returned as they are, without a check for visibility or cover.
// Only a text that is not a point is looked up as an object.
std::optional<Vec2> HeadlessDriver::ResolveTarget(std::string_view target, std::string& error) const {
    if (auto point = ParsePoint(target)) return point;
    GameObject* object = FindActive(target, error);
    if (!object) return std::nullopt;
    Rect visible = VisibleRect(*object, engine_.ScreenSize());
    if (visible.w <= 0 || visible.h <= 0) {
        error = "object '" + std::string(target) + "' is not visible";
        return std::nullopt;
    }
    if (auto point = UncoveredPoint(*object, visible)) return point;
    // Names just the object at the centre, though different objects may cover other parts.
    const GameObject* cover = engine_.HitTest(visible.Center());
    error =
        "object '" + std::string(target) + "' is wholly covered by '" + (cover ? cover->Path() : "") + "'";
    return std::nullopt;
}

// A slash makes the target a path, which the engine looks up; without one, the trees under the top
// objects are searched for the name. An inactive object found by path gives the same error as a
// missing one.
GameObject* HeadlessDriver::FindActive(std::string_view target, std::string& error) const {
    std::vector<GameObject*> found;
    if (target.find('/') != std::string_view::npos) {
        if (GameObject* object = engine_.Find(target); object && object->activeInHierarchy())
            found.push_back(object);
    } else {
        // A screen keeps hidden objects of the same name (the pause menu's buttons under the end dialog's):
        // only the active ones are candidates.
        for (GameObject* top : engine_.TopObjects()) CollectActiveNamed(*top, target, found);
    }
    if (found.size() == 1) return found.front();
    if (found.empty()) {
        error = "no active object '" + std::string(target) + "' on screen " + engine_.ActiveScreenName();
        return nullptr;
    }
    error = std::to_string(found.size()) + " active objects are named '" + std::string(target) +
            "'; name one by its path:";
    for (const GameObject* object : found) error += " " + object->Path();
    return nullptr;
}

std::optional<Vec2> HeadlessDriver::UncoveredPoint(const GameObject& object, Rect visible) const {
    // The object itself, what it holds and what it lies on take the press as the player means it; anything
    // else drawn there covers it. The centre first, then a grid over the visible part.
    auto reaches = [&](Vec2 point) {
        const GameObject* hit = engine_.HitTest(point);
        // Where the hit test finds nothing, nothing covers the point, so it counts as reached.
        if (!hit) return true;
        // Climbing from the hit accepts a press on a descendant, such as a label inside a button;
        // the second climb, from the object, accepts an ancestor lying behind it.
        for (const GameObject* at = hit; at; at = at->parent())
            if (at == &object) return true;
        for (const GameObject* at = object.parent(); at; at = at->parent())
            if (at == hit) return true;
        return false;
    };
    if (reaches(visible.Center())) return visible.Center();
    constexpr int kSteps = 8;
    for (int row = 0; row < kSteps; ++row) {
        for (int column = 0; column < kSteps; ++column) {
            // Samples the middle of each grid cell, never an edge. For a visible part of 80 by 40
            // at 0,0 the points run from 5,2.5 to 75,37.5, in steps of 10 and 5, and the first
            // that reaches the object is taken.
            const Vec2 point{visible.x + visible.w * (column + 0.5f) / kSteps,
                             visible.y + visible.h * (row + 0.5f) / kSteps};
            if (reaches(point)) return point;
        }
    }
    return std::nullopt;
}

// "up" takes only a finger number; the other verbs take a one-word target and then the finger. A
// missing finger means finger 0.
bool HeadlessDriver::Pointer(std::string_view verb, std::string_view arguments, std::string& error) {
    auto [first, rest] = SplitWord(arguments);
    auto finger = [&](std::string_view text) -> std::optional<int> {
        if (text.empty()) return 0;
        auto id = ParseInteger(text);
        if (!id || *id < 0) error = "bad finger '" + std::string(text) + "'";
        return id && *id >= 0 ? id : std::nullopt;
    };
    if (verb == "up") {
        auto id = finger(first);
        if (!id) return false;
        // The release carries no coordinates of its own: it happens where this finger was last put
        // by "down", "move" or "tap".
        engine_.PointerUp(*id, fingerAt_[*id]);
        RunFrames(1);
        return true;
    }
    auto id = finger(rest);
    if (!id) return false;
    // A move takes coordinates only, while "down" and "tap" also accept an object's name or path.
    std::optional<Vec2> at = verb == "move" ? ParsePoint(first) : ResolveTarget(first, error);
    if (!at) {
        // ParsePoint sets no error, so a failed move gets its message here. This relies on `error`
        // arriving empty, as Run ensures with a new string for each line.
        if (error.empty()) error = "bad point '" + std::string(first) + "'";
        return false;
    }
    fingerAt_[*id] = *at;
    if (verb == "down") engine_.PointerDown(*id, *at);
    if (verb == "move") engine_.PointerMove(*id, *at);
    // A frame runs between press and release, so the game sees the finger held for one frame; with
    // the frame after the release a tap takes two.
    if (verb == "tap") {
        engine_.PointerDown(*id, *at);
        RunFrames(1);
        engine_.PointerUp(*id, *at);
    }
    RunFrames(1);
    return true;
}

bool HeadlessDriver::TapNth(std::string_view index, std::string& error) {
    auto number = ParseInteger(index);
    if (!number || *number < 0) {
        error = "bad index '" + std::string(index) + "'";
        return false;
    }
    // The objects a player would see as something to press; a disabled button is pressed all the same.
    std::vector<GameObject*> interactable;
    for (GameObject* object : engine_.ActiveObjects()) {
        // A new JSON object for each game object keeps one object's "interactable" key from
        // counting for the next.
        nlohmann::json described = nlohmann::json::object();
        for (const auto& component : object->components()) component->Describe(described);
        if (described.contains("interactable")) interactable.push_back(object);
    }
    // Having nothing to press is no failure: a frame runs and the script goes on. Returning here
    // also keeps the modulo below from dividing by zero.
    if (interactable.empty()) {
        DebugLog("tap-nth " + std::to_string(*number) + ": nothing to press on " +
                 engine_.ActiveScreenName());
        RunFrames(1);
        return true;
    }
    // The index wraps round: with 3 interactable objects, index 7 gives 7 % 3 = 1, the second one.
    GameObject& object = *interactable[static_cast<size_t>(*number) % interactable.size()];
    Rect visible = VisibleRect(object, engine_.ScreenSize());
    // A careless finger lands on the object even when something covers it or it lies off the screen: what
    // is there takes the press.
    Vec2 at = visible.w > 0 && visible.h > 0 ? UncoveredPoint(object, visible).value_or(visible.Center())
                                             : object.ScreenRect().Center();
    std::ostringstream line;
    line << "tap-nth " << *number << ": " << object.Path() << " at " << at.x << ',' << at.y;
    DebugLog(line.str());
    engine_.PointerDown(0, at);
    RunFrames(1);
    engine_.PointerUp(0, at);
    RunFrames(1);
    return true;
}

// Blank lines and lines starting with # succeed without doing anything. Otherwise the result is
// the handler's own, and a handler gets its arguments already trimmed at both ends.
bool HeadlessDriver::Execute(std::string_view line, std::ostream& out, std::string& error) {
    auto [verb, arguments] = SplitWord(line);
    if (verb.empty() || verb.front() == '#') return true;
    if (auto found = commands_.find(verb); found != commands_.end())
        return found->second(arguments, out, error);
    error = "unknown command '" + std::string(verb) + "'";
    return false;
}

// Handlers that feed the game input or change its screen run a frame before they return, so the
// next script line meets the result. "pref", "screens", "screenshot", "dump" and "quit" run none.
void HeadlessDriver::AddBuiltInCommands() {
    AddCommand("load", [this](std::string_view screen, std::ostream&, std::string& error) {
        if (!engine_.HasScreen(screen)) {
            error = "no screen '" + std::string(screen) + "'";
            return false;
        }
        engine_.LoadScreen(std::string(screen));
        RunFrames(1);
        return true;
    });
    AddCommand("screens", [this](std::string_view, std::ostream& out, std::string&) {
        for (const std::string& screen : engine_.ScreenNames()) out << screen << '\n';
        out << std::flush;
        return true;
    });
    AddCommand("frames", [this](std::string_view arguments, std::ostream&, std::string& error) {
        auto count = ParseInteger(arguments);
        if (!count || *count < 0) {
            error = "bad frame count '" + std::string(arguments) + "'";
            return false;
        }
        RunFrames(*count);
        return true;
    });
    AddCommand("wait", [this](std::string_view arguments, std::ostream&, std::string& error) {
        auto seconds = ParseNumber(arguments);
        if (!seconds || *seconds < 0) {
            error = "bad seconds '" + std::string(arguments) + "'";
            return false;
        }
        // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. The small subtraction
        // keeps a float error just above a whole number from adding a frame, and a wait of 0 still
        // gives 0 frames.
        RunFrames(static_cast<int>(std::ceil(*seconds / kFrameSeconds - 1e-4f)));
        return true;
    });
    // The limit is in wall-clock seconds, unlike that of "wait", which counts game time.
    AddCommand("waitnet", [this](std::string_view arguments, std::ostream&, std::string& error) {
        auto seconds = ParseNumber(arguments);
        if (!seconds || *seconds < 0) {
            error = "bad seconds '" + std::string(arguments) + "'";
            return false;
        }
        return WaitForAnswers(*seconds, error);
    });
    for (const char* verb : {"tap", "down", "move", "up"}) {
        // Capturing the pointer by value is enough, since it points to a string literal that lives
        // as long as the program.
        AddCommand(verb, [this, verb](std::string_view arguments, std::ostream&, std::string& error) {
            return Pointer(verb, arguments, error);
        });
    }
    AddCommand("tap-nth", [this](std::string_view index, std::ostream&, std::string& error) {
        return TapNth(index, error);
    });
    AddCommand("focus", [this](std::string_view state, std::ostream&, std::string& error) {
        if (state != "lost" && state != "gained") {
            error = "focus takes lost or gained";
            return false;
        }
        engine_.ApplicationFocus(state == "gained");
        RunFrames(1);
        return true;
    });
    AddCommand("key", [this](std::string_view name, std::ostream&, std::string& error) {
        if (name.empty()) {
            error = "key needs a name";
            return false;
        }
        engine_.KeyDown(std::string(name));
        RunFrames(1);
        return true;
    });
    // Spaces inside the text are kept, but those at its ends were trimmed before it got here.
    AddCommand("type", [this](std::string_view text, std::ostream&, std::string&) {
        engine_.TextInput(text);
        RunFrames(1);
        return true;
    });
    AddCommand("resize", [this](std::string_view arguments, std::ostream&, std::string& error) {
        auto size = ParseSize(arguments);
        if (!size) {
            error = "bad size '" + std::string(arguments) + "'";
            return false;
        }
        resize_(*size);
        RunFrames(1);
        return true;
    });
    AddCommand("pref", [this](std::string_view arguments, std::ostream&, std::string& error) {
        return SetPreference(arguments, error);
    });
    AddCommand("screenshot", [this](std::string_view file, std::ostream&, std::string& error) {
        if (file.empty() || !engine_.renderer()) {
            error = file.empty() ? "screenshot needs a file" : "no renderer";
            return false;
        }
        // Renders without running a frame, so the picture is taken with no Frame call since the
        // previous command.
        engine_.Render();
        if (!engine_.renderer()->SaveScreenshot(std::string(file))) {
            error = "could not write " + std::string(file);
            return false;
        }
        return true;
    });
    AddCommand("dump", [this](std::string_view file, std::ostream& out, std::string& error) {
        return Dump(file, out, error);
    });
    AddCommand("quit", [this](std::string_view, std::ostream&, std::string&) {
        // Only sets the flag; Run looks at it before reading another line.
        quit_ = true;
        return true;
    });
}

bool HeadlessDriver::WaitForAnswers(float limitSeconds, std::string& error) {
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrameSeconds));
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<float>(limitSeconds));
    // Frames run at the wall clock's pace, so the game's delays keep step with the network's; an answer may
    // send further requests (a login asks for the tournament's data), which are waited for too.
    while (engine_.backend().PendingRequests() > 0 && !engine_.device().quitRequested) {
        if (Clock::now() >= deadline) {
            std::ostringstream text;
            text.imbue(std::locale::classic());
            text << engine_.backend().PendingRequests() << " back-end requests still unanswered after "
                 << limitSeconds << " s";
            error = text.str();
            return false;
        }
        // Taken before the frame runs, so the frame's own work counts towards its 1/60 s. After a
        // slower frame the sleep returns at once, and the lost time is not caught up.
        const auto nextFrame = Clock::now() + frame;
        RunFrames(1);
        std::this_thread::sleep_until(nextFrame);
    }
    // What polls the flags the answers set sees them.
    RunFrames(1);
    return true;
}

// The key is a single word and the value is the rest of the line, so a string value may hold
// spaces or be empty. A value that does not parse returns before anything is set or saved.
bool HeadlessDriver::SetPreference(std::string_view arguments, std::string& error) {
    auto [type, rest] = SplitWord(arguments);
    auto [key, value] = SplitWord(rest);
    if (key.empty()) {
        error = "pref needs a type, a key and a value";
        return false;
    }
    auto& settings = engine_.settings();
    if (type == "int") {
        auto number = ParseInteger(value);
        if (!number) {
            error = "bad int '" + std::string(value) + "'";
            return false;
        }
        settings.SetInt(key, *number);
    } else if (type == "float") {
        auto number = ParseNumber(value);
        if (!number) {
            error = "bad float '" + std::string(value) + "'";
            return false;
        }
        settings.SetFloat(key, *number);
    } else if (type == "string") {
        settings.SetString(key, std::string(value));
    } else {
        error = "pref type must be int, float or string";
        return false;
    }
    settings.Save();
    return true;
}

bool HeadlessDriver::Dump(std::string_view file, std::ostream& out, std::string& error) {
    nlohmann::json dump = engine_.Dump();
    // By default the JSON library throws on text that is not valid UTF-8; with this handler it
    // writes a replacement character and the dump goes through.
    auto replaceBadText = nlohmann::json::error_handler_t::replace;
    // On standard output a dump is one line, so a script's dumps can be read line by line.
    if (file.empty()) {
        out << dump.dump(-1, ' ', false, replaceBadText) << '\n' << std::flush;
        return true;
    }
    std::ofstream stream{std::string(file)};
    stream << dump.dump(1, ' ', false, replaceBadText) << '\n';
    // A file that could not be opened leaves the stream failed and the write without effect, so
    // this one test covers a failed open as well.
    if (!stream) {
        error = "could not write " + std::string(file);
        return false;
    }
    return true;
}

// Stops at the first line that fails and sends its message to the log, not to `out`. Blank and
// comment lines count in the reported number, so it matches the script's own lines.
int HeadlessDriver::Run(std::istream& script, std::ostream& out) {
    std::string line;
    int number = 0;
    // The quit flags are tested before getline, so no further line is taken from the script once
    // either is set.
    while (!quit_ && !engine_.device().quitRequested && std::getline(script, line)) {
        ++number;
        std::string error;
        if (!Execute(line, out, error)) {
            std::string message = "script line " + std::to_string(number) + ": " + error;
            DebugLog(message);
            return 2;
        }
    }
    return 0;
}

}  // namespace jw
