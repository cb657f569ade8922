#pragma once

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace jw {

// Runs the real game from a script, one command a line (see the README for the commands). Frames are 1/60 s
// of game time each, so a run is exact. Every command is an entry of one table; the game adds entries of its
// own (such as `state`).
class HeadlessDriver {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // A frame that takes longer than this on the wall clock writes a log line starting with kSlowFrameLog: a
    // player would see the game stand still.
    static constexpr double kSlowFrameSeconds = 1.0;
    static constexpr std::string_view kSlowFrameLog = "A frame took";
    // A command gets the rest of its line; it writes what it prints to `out`, or sets `error` and fails.
    using Command = std::function<bool(std::string_view arguments, std::ostream& out, std::string& error)>;
    using Resizer = std::function<void(Vec2 size)>;
    // Seconds on a clock that runs with real time, to time the frames.
    using WallClock = std::function<double()>;

    HeadlessDriver(Engine& engine, Resizer resize, WallClock wallClock = SteadyClockSeconds);
    void AddCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

    // Returns the exit status: 0 when the script ran to its end or to `quit`, 2 on a bad command or target.
    int Run(std::istream& script, std::ostream& out);
    // One command; false with `error` set when it cannot be carried out.
    bool Execute(std::string_view line, std::ostream& out, std::string& error);
    bool quitRequested() const { return quit_; }

    void RunFrames(int count);
    // Where a tap on `target` (an object's path or name, or "X,Y") lands: a point of the object that nothing
    // drawn above it covers; nothing, with `error` set, when there is none.
    std::optional<Vec2> ResolveTarget(std::string_view target, std::string& error) const;

  private:
    // The one active object of that path or name; with `error` set, nothing when there is none or when
    // several active objects share the name.
    GameObject* FindActive(std::string_view target, std::string& error) const;
    // A point of `visible` where a press reaches `object`: nothing drawn above it covers the point.
    std::optional<Vec2> UncoveredPoint(const GameObject& object, Rect visible) const;
    void AddBuiltInCommands();
    bool Pointer(std::string_view verb, std::string_view arguments, std::string& error);
    // Taps the interactable object number `index` (modulo their count) of the dump's object list.
    bool TapNth(std::string_view index, std::string& error);
    static double SteadyClockSeconds();
    bool SetPreference(std::string_view arguments, std::string& error);
    // Runs frames in real time until the back-end service has answered every request, for at most
    // `limitSeconds`; false with `error` set when requests are left.
    bool WaitForAnswers(float limitSeconds, std::string& error);
    bool Dump(std::string_view file, std::ostream& out, std::string& error);

    Engine& engine_;
    Resizer resize_;
    WallClock wallClock_;
    std::map<std::string, Command, std::less<>> commands_;
    std::map<int, Vec2> fingerAt_;
    bool quit_ = false;
};

// "1280x720" as a size.
std::optional<Vec2> ParseSize(std::string_view text);
// "640,360" as a point.
std::optional<Vec2> ParsePoint(std::string_view text);

}  // namespace jw
