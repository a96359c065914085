// scenario_runner.h — runs a line-based script against the running game, for tests and
// automation. One command a line; '#' at the start of a line or after a space begins a comment.
//
// The commands are one table (Commands() in scenario_runner.cpp): each entry holds the
// command's name, the form it answers, its usage and what it does, and the handler that runs
// it, so the usage text and the parser are the same list. `redline --script-help` prints it
// (PrintUsage), as the README shows; a line with an unknown command fails with the usage
// printed, and a command written wrongly fails with its own usage.
//
// The game supplies its readings (speed, position, gear, ...) and input through ScenarioHooks;
// the runner reads timescale, fps and distance itself.
//
// Run() stops at the first line that does not hold and reports its number, the line and what
// was found; it returns true when every line held.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rl {
class Engine;
}

namespace redline {

struct ScenarioHooks {
  // Steps one frame of `seconds` real time (headless: the engine only; window: also draws).
  std::function<void(float seconds)> stepFrame;
  // A reading of the running game, or nothing with a reason in `why`.
  std::function<std::optional<double>(const std::string& reading, std::string& why)> reading;
  // Holds a driving input; false with a reason when there is nothing to drive.
  std::function<bool(const std::string& input, float value, std::string& why)> input;
  // A keyboard key by its SDL name ("S", "Space", "Left Shift") pressed or let go, handled as
  // the next frame's first event; false with a reason (an unknown name).
  std::function<bool(const std::string& key, bool down, std::string& why)> key;
  // A game-controller button (1 pressed, 0 let go) or axis (-1..1, triggers 0..1) by its SDL
  // name ("a", "lefty", "righttrigger"), the same way; false with a reason.
  std::function<bool(const std::string& control, float value, std::string& why)> pad;
  // A finger of a touch screen going "down", "move" or "up" at `x`, `y` (fractions of the
  // window, x right, y down), moved by `dx`, `dy` since its last event, handled as the next
  // frame's touch events are; false with a reason (no window, a bad phase or position).
  std::function<bool(const std::string& phase, int64_t finger, float x, float y, float dx, float dy, std::string& why)>
      touch;
  std::function<bool(float x, float y, float z, float yaw, std::string& why)> teleport;
  // Puts the player's car at the first active object named `name`, facing its way and moving
  // at `kmh` (km/h); false with a reason.
  std::function<bool(const std::string& name, float kmh, std::string& why)> gotoObject;
  std::function<bool(const std::string& file, std::string& why)> screenshot;
  // The rewarded-video network: "local", or the scripted network's answer from now on
  // ("finished", "skipped", "failed", "unavailable"); false with a reason.
  std::function<bool(const std::string& answer, std::string& why)> ads;
  // Frames per second of real time over the last frames (default: from the frame time).
  std::function<double()> fps;
};

class ScenarioRunner {
 public:
  using Words = std::vector<std::string>;

  // One form of a command. Several forms may share a name (wait, expect, print); a line runs
  // the first form whose `kind` lists its second word, else the first form without a kind.
  struct Command {
    std::string_view name;   // the first word
    std::string_view kind;   // second words this form answers, '|'-separated; empty: any
    std::string_view usage;  // the whole form, starting with the name: "expect label NAME TEXT"
    std::string_view help;   // what it does
    // Runs the line (`words` split on spaces, `line` without its comment); false with the
    // reason in `what`.
    bool (ScenarioRunner::*run)(const Words& words, const std::string& line, std::string& what);
  };

  ScenarioRunner(rl::Engine& engine, ScenarioHooks hooks, std::ostream& out, std::ostream& err);

  bool RunFile(const std::string& path);
  bool Run(const std::vector<std::string>& lines, const std::string& sourceName = "script");
  // Runs one line; false with the reason in `what` when it did not hold.
  bool RunLine(const std::string& line, std::string& what);

  // Every command form, in the order the usage lists them.
  static std::span<const Command> Commands();
  // The usage of every command (name empty), or of one command's forms.
  static std::string Usage(std::string_view name = {});
  static void PrintUsage(std::ostream& out);

 private:
  std::optional<double> Reading(const std::string& name, std::string& why);
  // Fails a line written wrongly: `message`, then the usage of the command being run.
  bool Syntax(std::string& what, const std::string& message) const;
  // True when the line has at least `n` words, else a syntax failure.
  bool Need(const Words& w, size_t n, std::string& what) const;

  // Steps one frame and counts it; with a heartbeat file, writes the count there (false with
  // the reason when it cannot).
  bool Step(std::string& what);

  // Handlers of the table, one per command form (or group of forms).
  bool Frames(const Words& w, const std::string& line, std::string& what);
  bool Wait(const Words& w, const std::string& line, std::string& what);
  bool Mark(const Words& w, const std::string& line, std::string& what);
  bool Call(const Words& w, const std::string& line, std::string& what);
  bool Click(const Words& w, const std::string& line, std::string& what);
  bool Slider(const Words& w, const std::string& line, std::string& what);
  bool Drag(const Words& w, const std::string& line, std::string& what);
  bool Hide(const Words& w, const std::string& line, std::string& what);
  bool SetOrExpectValue(const Words& w, const std::string& line, std::string& what);
  bool ExpectLabel(const Words& w, const std::string& line, std::string& what);
  bool ExpectActive(const Words& w, const std::string& line, std::string& what);
  bool ExpectScene(const Words& w, const std::string& line, std::string& what);
  bool ExpectRange(const Words& w, const std::string& line, std::string& what);
  bool PrintReading(const Words& w, const std::string& line, std::string& what);
  bool PrintLabel(const Words& w, const std::string& line, std::string& what);
  bool PrintValue(const Words& w, const std::string& line, std::string& what);
  bool Input(const Words& w, const std::string& line, std::string& what);
  bool Key(const Words& w, const std::string& line, std::string& what);
  bool Pad(const Words& w, const std::string& line, std::string& what);
  bool Touch(const Words& w, const std::string& line, std::string& what);
  bool Teleport(const Words& w, const std::string& line, std::string& what);
  bool Goto(const Words& w, const std::string& line, std::string& what);
  bool Screenshot(const Words& w, const std::string& line, std::string& what);
  bool Signal(const Words& w, const std::string& line, std::string& what);
  bool Heartbeat(const Words& w, const std::string& line, std::string& what);
  bool Ads(const Words& w, const std::string& line, std::string& what);

  rl::Engine& engine_;
  ScenarioHooks hooks_;
  std::optional<std::pair<double, double>> mark_;       // x, z
  std::map<int64_t, std::pair<float, float>> fingers_;  // fingers down: where (window fractions)
  const Command* current_ = nullptr;                    // the form being run
  long long framesStepped_ = 0;                         // by frames and wait, since the runner began
  std::string heartbeat_;                               // the file the frame count goes to, if any
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace redline
