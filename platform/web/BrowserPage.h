#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace jw::web {

// One step of the game's frame loop, run from the page's animation callback: it takes the input that came,
// runs a frame when one is due, and says in how many seconds the next one is wanted (nullopt: none until
// input comes).
using FrameStep = std::function<std::optional<double>()>;

// Hands the game's frames to the page's event loop and never returns: the page calls `step` at its display
// rate while frames are wanted soon, stops asking for frames while none is (a still screen costs nothing),
// and asks again at the wanted time or when `WakeFrames` is called. `displayFrameSeconds` is the longest
// wait that still waits for the next display frame rather than a timer.
[[noreturn]] void RunFrames(FrameStep step, double displayFrameSeconds);

// Input, a resize or a change of the page's visibility came: frames are asked for again.
void WakeFrames();

// The canvas follows the pixel ratio: SDL sizes its backing store at a resize only, and a page moved to
// another screen, or zoomed, changes its ratio without one.
void FollowPixelRatio();

// Browsers start sound suspended until the player touches, clicks or presses a key; every such gesture
// resumes it (the browser may suspend it again, say after the tab was hidden).
void ResumeSoundOnGestures();

// Gives the page a history entry of its own, so that the browser's back (and a phone's back button) calls
// `back` instead of leaving the page. The entry comes back after every use.
void KeepBackInGame(std::function<void()> back);

// The phone's on-screen keyboard: a text field that starts editing brings it up with the field's text, one
// that ends puts it away; `ShowScreenKeyboard` fits `Device::screenKeyboard`. What the player types arrives
// as the field's whole new text (keyboards correct and compose earlier letters), handed to `onText`.
void ShowScreenKeyboard(bool editing, bool password, const std::string& text);
void TypeWithScreenKeyboard(std::function<void(std::string_view text)> onText);

// The page's root element names the screen drawn last (`data-screen`), for the page's own scripts and the
// site's measurements; nothing more of the game's state is shown to the page.
void ShowDrawnScreen(const std::string& screen);

// Leaves the page the way the browser's back would have without the game's history entry.
void LeavePage();

}  // namespace jw::web
