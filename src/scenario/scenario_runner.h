// scenario_runner.h — runs a line-based script against the running game, for tests and
// automation. One command a line; '#' starts a comment.
//
//   frames N                         step N frames of 1/60 s real time
//   wait SECONDS                     step SECONDS x 60 such frames
//   wait SECONDS until scene NAME    the same, ending early once that scene is open
//   wait SECONDS until READING MIN MAX   ... or once the reading is within MIN..MAX
//   mark                             remember where the player's car is now (see distance)
//   call OPERATION                   a parameterless operation of the active scene's controllers
//   click NAME                       a button by object name (what a press and release would do)
//   slider NAME VALUE                set a slider by object name
//   set int|float|string|color KEY VALUE
//   expect int|float|string|color KEY VALUE   (floats to 1e-4; colours as four floats)
//   expect label NAME TEXT           (the rest of the line is the text)
//   expect active NAME true|false    (active in the hierarchy)
//   expect scene NAME
//   expect range READING MIN MAX     (see Readings below)
//   input gas|brake|steer|handbrake|nitro VALUE   (held until changed)
//   teleport X Y Z YAW
//   screenshot FILE.png
//   print READING | print label NAME | print int|float|string|color KEY
//
// Readings: speed (km/h of the player's car), x, y, z, yaw (degrees), gear, rpm, nitro,
// drifting, grounded (0 or 1), timescale, fps, distance (metres on the ground from the mark),
// score (metres of the map's drift or jump in progress), cash (the stored wallet). The game supplies car readings and input
// through ScenarioHooks.
//
// Run() stops at the first line that does not hold and reports its number, the line and what
// was found; it returns true when every line held.
#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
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
  std::function<bool(float x, float y, float z, float yaw, std::string& why)> teleport;
  std::function<bool(const std::string& file, std::string& why)> screenshot;
  // Frames per second of real time over the last frames (default: from the frame time).
  std::function<double()> fps;
};

class ScenarioRunner {
 public:
  ScenarioRunner(rl::Engine& engine, ScenarioHooks hooks, std::ostream& out, std::ostream& err);

  bool RunFile(const std::string& path);
  bool Run(const std::vector<std::string>& lines, const std::string& sourceName = "script");
  // Runs one line; false with the reason in `what` when it did not hold.
  bool RunLine(const std::string& line, std::string& what);

 private:
  std::optional<double> Reading(const std::string& name, std::string& why);

  rl::Engine& engine_;
  ScenarioHooks hooks_;
  std::optional<std::pair<double, double>> mark_;  // x, z
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace redline
