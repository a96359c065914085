// scenario_runner.cpp — the scenario runner: its command table, the dispatch of a line to the
// table, and one handler per command.
//
// Sections: helpers; the command table and its usage; running scripts; readings; handlers
// (time, controllers and widgets, the save store, expectations, printing, driving, the window).
#include "scenario/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/store/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/drag_control.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_tweener.h"
#include "save/save_data.h"

namespace redline {

// ---------------------------------------------------------------------------------------------
// Helpers

namespace {

// Runs a text script against the engine, one command a line, and stops at the first line that does
// not hold. RunFile reads the file within size limits, Run walks the lines, and RunLine strips the
// comment, finds a row of the command table and calls its handler. A handler returns true, or
// returns false with the reason in `what`. Frames are stepped only through Step, so other commands
// act between frames. Driving, keys, touches, screenshots and ads go through optional hooks, while
// the mark, held fingers, heartbeat name and frame count carry over from line to line.
constexpr float kFrame = 1.f / 60.f;
// Scripts give doubles and the store gives floats, so equal-looking values differ slightly: 0.1 as
// a float is about 1.5e-9 away from 0.1 as a double.
constexpr double kFloatTolerance = 1e-4;
// The longest `frames` or `wait` a script may ask for: ten hours of frames. A number past it
// is a typo, and would hold the game for days.
constexpr double kMaxFrames = 10 * 3600 * 60;
constexpr double kMaxTeleport = 100000;  // metres (and degrees): far beyond any map, still exact

// Runs of spaces and tabs count as one break, so the original spacing is lost. Handlers that need
// exact text take it from the line with RestAfter.
std::vector<std::string> Split(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The rest of `line` after `words` leading words (and the spaces after them).
std::string RestAfter(const std::string& line, int words) {
  // After each turn, pos stands on the blank behind a word. For "set string K  a" and three words
  // it ends on the first blank after K, and the result is " a" with one space kept. A line that
  // ends with those words gives an empty text.
  size_t pos = 0;
  for (int i = 0; i < words; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  if (pos < line.size()) ++pos;  // exactly one separator, so texts may start with spaces
  return line.substr(pos);
}

// A finite decimal number: "nan", "inf" and hexadecimal ("0x10") are no value a script means.
bool ParseDouble(const std::string& s, double& v) {
  // std::stod would accept the names and the hexadecimal form, so the characters are checked
  // before it runs.
  if (s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  try {
    size_t used = 0;
    v = std::stod(s, &used);
    // stod stops quietly at the first character it cannot use: "1-2" would read as 1. Comparing
    // the used length with the size refuses such words.
    return used == s.size() && std::isfinite(v);
  } catch (...) {
    // stod throws when there is no number at all, as in "-", and when it is too large, as in
    // "1e999". Both are an ordinary "no" to the caller.
    return false;
  }
}

// An integer that fits the store's 32 bits.
bool ParseInt(const std::string& s, long long& v) {
  try {
    size_t used = 0;
    v = std::stoll(s, &used);
    // "12.5" stops after two of its four characters and is refused. Reading into 64 bits first
    // lets a number just past the int32 limits be recognised instead of wrapped.
    return used == s.size() && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  } catch (...) {
    return false;
  }
}

// Where a comment starts: a '#' at the start of the line or after a space or tab, and not
// inside double quotes, so that "set string K a#b" keeps its "a#b" and set string K "a # b"
// its "a # b". npos when the line has none.
size_t CommentStart(const std::string& line) {
  // Every double quote flips the state, so after an unpaired quote a '#' no longer starts a
  // comment on that line.
  bool quoted = false;
  for (size_t pos = 0; pos < line.size(); ++pos) {
    if (line[pos] == '"') quoted = !quoted;
    if (line[pos] == '#' && !quoted && (pos == 0 || line[pos - 1] == ' ' || line[pos - 1] == '\t')) return pos;
  }
  return std::string::npos;
}

// A string value in double quotes stands for the text between them.
std::string Unquoted(std::string s) {
  // One outer pair is removed and inner quotes stay. Two quotes alone give an empty text; a single
  // quote character is too short and is kept as it is.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// A script is a short text file: longer files and lines are refused rather than read into
// memory whole (a script named /dev/zero must not take all of it).
constexpr std::size_t kMaxScriptBytes = 1 << 20;
// A stream that never sends a line break is stopped by this limit; one that sends endless short
// lines is stopped by the limit on the whole script.
constexpr std::size_t kMaxLineBytes = 4096;

// Seven significant digits are enough to write the frame limit as 2160000; the stream's default of
// six would turn it into 2.16e+06 in the messages.
std::string Num(double v) {
  std::ostringstream o;
  o.precision(7);
  o << v;
  return o.str();
}

std::string ColorText(const rl::Color& c) { return Num(c.r) + " " + Num(c.g) + " " + Num(c.b) + " " + Num(c.a); }

// The carriage return is included so that scripts saved with Windows line ends work the same.
std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Whether `word` is one of the '|'-separated `kinds`.
bool KindHas(std::string_view kinds, std::string_view word) {
  // Whole alternatives are compared, so "in" does not match "int|float". An empty list matches
  // nothing, which is how rows without a kind are left to the fallback in RunLine.
  while (!kinds.empty()) {
    const size_t bar = kinds.find('|');
    if (kinds.substr(0, bar) == word) return true;
    if (bar == std::string_view::npos) break;
    kinds.remove_prefix(bar + 1);
  }
  return false;
}

// The placeholder lets messages and `expect scene` work while no scene is open.
std::string SceneName(rl::Engine& engine) {
  return engine.activeScene() ? engine.activeScene()->name() : std::string("(none)");
}

// A file a script writes for its driver: a plain name in the working folder, so a script
// cannot write anywhere else.
bool PlainFileName(const std::string& name) {
  // Both slash characters are refused, since Windows takes either one as a folder separator.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Writes `text` to `name` through a temporary file and a rename, so that a reader never sees
// the file half written. False with the reason in `why`.
bool WriteWhole(const std::string& name, const std::string& text, std::string& why) {
  const std::string temporary = name + ".part";
  {
    // The inner block closes the stream before the rename; some systems refuse to rename a file
    // that is still open.
    std::ofstream f(temporary, std::ios::trunc);
    f << text;
    // A failed open also leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing.
    if (!f.flush()) {
      why = "cannot write " + temporary;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, name, ec);
  if (ec) {
    // The message is put together before the next call, because remove() reuses ec and would
    // overwrite the reason.
    why = "cannot rename " + temporary + " to " + name + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

// No animation playing once (a looping one never ends) on the object, its parents (a panel
// sliding in moves its buttons) or its active children (a panel's cards fading in).
bool NoTweenPlaying(const rl::GameObject& object) {
  // Looping tweens are left out on purpose: an object with a pulsing highlight would otherwise
  // never count as settled.
  auto playing = [](const rl::UiTweener* t) { return t->style == rl::LoopType::Once && t->isPlaying(); };
  // For the parents, just their own components are looked at, so an animation on a sibling does
  // not hold the object back.
  for (const rl::GameObject* o = object.parent(); o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* t = dynamic_cast<const rl::UiTweener*>(c.get()); t && !t->destroyed() && playing(t)) return false;
  std::vector<rl::UiTweener*> below;
  object.GetComponentsInChildren(below);
  return std::none_of(below.begin(), below.end(), playing);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The command table and its usage

std::span<const ScenarioRunner::Command> ScenarioRunner::Commands() {
  using R = ScenarioRunner;
  // The order of rows counts: RunLine takes the first row that fits. The `wait` rows share one
  // name, an empty kind and one handler, so the first is picked for any wait, and the others
  // supply usage text. For `print`, the rows with kinds win over the plain one, which takes
  // everything else as a reading. The array is static, so spans and row pointers into it stay
  // valid.
  static const Command kCommands[] = {
      {"frames", "", "frames N", "step N frames of 1/60 s real time", &R::Frames},
      {"wait", "", "wait SECONDS",
       "step SECONDS x 60 such frames (game time follows the time scale; paused, it still ends)", &R::Wait},
      {"wait", "", "wait SECONDS until scene NAME", "the same, ending early once that scene is open", &R::Wait},
      {"wait", "", "wait SECONDS until READING MIN MAX", "the same, ending early once the reading is within MIN..MAX",
       &R::Wait},
      {"wait", "", "wait SECONDS until active NAME true|false",
       "the same, ending early once that object is active in the hierarchy (true) or not (false)", &R::Wait},
      {"wait", "", "wait SECONDS until settled NAME",
       "the same, ending early once that object is active and at rest: no animation of it, its parents or its "
       "children playing and its rectangle where it was a frame before",
       &R::Wait},
      {"wait", "", "wait SECONDS until file FILE",
       "the same, ending early once FILE (a name in the working folder) exists: whoever drives the window from "
       "outside has done its part",
       &R::Wait},
      {"mark", "", "mark", "remember where the player's car is now (for the reading distance)", &R::Mark},
      {"call", "", "call OPERATION", "run a parameterless operation of the active scene's controllers", &R::Call},
      {"click", "", "click NAME", "a button by object name: what a press and release would do", &R::Click},
      {"slider", "", "slider NAME VALUE", "set a slider by object name", &R::Slider},
      {"drag", "", "drag NAME X Y",
       "press, hold and let go a drag control (the colour picker's square or strip) at X, Y as fractions of its "
       "rectangle (x right, y down)",
       &R::Drag},
      {"hide", "", "hide NAME", "deactivate an object by name (a picture without the on-screen controls)", &R::Hide},
      {"set", "int|float|string|color", "set int|float|string|color KEY VALUE",
       "write a save store value (a string is the rest of the line; colours as four floats)", &R::SetOrExpectValue},
      {"expect", "int|float|string|color", "expect int|float|string|color KEY VALUE",
       "a save store value (floats to 1e-4; colours as four floats)", &R::SetOrExpectValue},
      {"expect", "label", "expect label NAME TEXT", "a label's text (the rest of the line, '#' included)",
       &R::ExpectLabel},
      {"expect", "active", "expect active NAME true|false", "an object active in the hierarchy, or not",
       &R::ExpectActive},
      {"expect", "scene", "expect scene NAME", "the open scene", &R::ExpectScene},
      {"expect", "range", "expect range READING MIN MAX", "a reading within MIN..MAX", &R::ExpectRange},
      {"input", "gas|brake|steer|handbrake|nitro", "input gas|brake|steer|handbrake|nitro VALUE",
       "hold a driving input until changed (steer -1..1, the others 0..1)", &R::Input},
      {"key", "", "key NAME down|up",
       "press or let go a keyboard key by its SDL name (S, Space, Left Shift), as a player does", &R::Key},
      {"pad", "", "pad BUTTON|AXIS VALUE",
       "a controller button (1 down, 0 up) or axis (-1..1, triggers 0..1) by its SDL name (a, start, lefty, "
       "righttrigger)",
       &R::Pad},
      {"touch", "", "touch FINGER down|move|up NAME|X Y",
       "a finger (a number; several may be down at once) of a touch screen put down, moved or lifted on the "
       "named on-screen control's centre or at X, Y as fractions of the window (x right, y down); up alone lifts "
       "it where it is",
       &R::Touch},
      {"teleport", "", "teleport X Y Z YAW", "put the player's car there at rest, facing YAW degrees", &R::Teleport},
      {"goto", "", "goto NAME [KMH]",
       "put the player's car at the first active object of that name, facing its way at KMH (0 if left out); "
       "a volume there is entered as when driven into",
       &R::Goto},
      {"screenshot", "", "screenshot FILE.png", "save what the window shows (not headless)", &R::Screenshot},
      {"signal", "", "signal FILE",
       "write FILE (a name in the working folder) holding the frames stepped so far: tells whoever drives the "
       "window from outside that every line before has run",
       &R::Signal},
      {"heartbeat", "", "heartbeat FILE",
       "from now on write the frames stepped so far to FILE (a name in the working folder) after every frame, so "
       "that a driver outside can wait until the game has taken in its clicks and keys",
       &R::Heartbeat},
      {"ads", "", "ads local|finished|skipped|failed|unavailable",
       "rewarded videos from the local network, or the scripted network's answer to every request from now on",
       &R::Ads},
      {"print", "label", "print label NAME", "write NAME=text to standard output", &R::PrintLabel},
      {"print", "int|float|string|color", "print int|float|string|color KEY", "write KEY=value to standard output",
       &R::PrintValue},
      {"print", "", "print READING", "write READING=value to standard output", &R::PrintReading},
  };
  return kCommands;
}

std::string ScenarioRunner::Usage(std::string_view name) {
  const auto commands = Commands();
  size_t width = 0;
  // Measured over the whole table, even when one name was asked for, so the help column stands at
  // the same place in both outputs.
  for (const Command& c : commands) width = std::max(width, c.usage.size());
  std::string out;
  if (name.empty())
    out += "Scenario script commands, one a line ('#' at the start or after a space begins a comment):\n";
  for (const Command& c : commands) {
    if (!name.empty() && c.name != name) continue;
    out += "  ";
    out += c.usage;
    // The padding cannot go negative, because width is at least as long as any usage text; the
    // longest one still gets two spaces.
    out += std::string(width + 2 - c.usage.size(), ' ');
    out += c.help;
    out += "\n";
  }
  if (name.empty())
    out +=
        "Readings: speed (km/h of the player's car), x, y, z, yaw (degrees), gear, rpm, nitro, drifting and\n"
        "grounded (0 or 1), timescale, fps, distance (metres on the ground from the mark), score (metres of\n"
        "the map's drift or jump in progress), cash (the stored wallet), unsaved (changes the save store\n"
        "could not write yet), gles (1 while the window draws on OpenGL ES, 0 on desktop GL), ghostsplit\n"
        "(seconds of a Time Trial against its ghost at the last checkpoint: below 0 ahead, above 0 behind),\n"
        "damage (the car's crash damage), dent (metres of its deepest body dent), knocked (street props\n"
        "knocked over).\n"
        "The script stops at the first line that does not hold, with its number, the line and what was found.\n";
  return out;
}

void ScenarioRunner::PrintUsage(std::ostream& out) { out << Usage(); }

// Returns false in every case, so a handler can report a malformed line with a single return
// statement.
bool ScenarioRunner::Syntax(std::string& what, const std::string& message) const {
  what = message;
  // current_ is set only while RunLine runs a handler; without it there is no form to show and the
  // message stands alone.
  if (!current_) return false;
  // The forms this line could have meant: the same name and kind.
  bool first = true;
  for (const Command& c : Commands())
    if (c.name == current_->name && c.kind == current_->kind) {
      // Matching on both name and kind lists several forms where they exist: a bad `wait` shows
      // all of its rows, a bad `expect range` just its own. Later rows are indented to stand under
      // the first.
      what += (first ? "\n  usage: " : "\n         ") + std::string(c.usage);
      first = false;
    }
  return false;
}

bool ScenarioRunner::Need(const Words& w, size_t n, std::string& what) const {
  // The count includes the command itself, so "frames N" needs 2. Handlers must call this before
  // they index into the words.
  if (w.size() >= n) return true;
  return Syntax(what, "too few words for \"" + w[0] + "\"");
}

// ---------------------------------------------------------------------------------------------
// Running scripts

ScenarioRunner::ScenarioRunner(rl::Engine& engine, ScenarioHooks hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(std::move(hooks)), out_(out), err_(err) {
  // After this the stepping hook can be called without a test, unlike the other hooks. The lambda
  // holds `this`, so the runner must stay at its address for as long as the hook is used.
  if (!hooks_.stepFrame) hooks_.stepFrame = [this](float s) { engine_.Frame(s); };
}

bool ScenarioRunner::RunFile(const std::string& path) {
  std::error_code ec;
  // Some systems open a folder as a stream and fail only on reading, so it gets its own message.
  // With an error code nothing is thrown, and a path that does not exist goes on to the open error
  // below.
  if (std::filesystem::is_directory(path, ec)) {
    err_ << path << ": cannot run a folder as a script\n";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    err_ << path << ": cannot open the script\n";
    return false;
  }
  std::vector<std::string> lines;
  std::size_t total = 0;
  // Read character by character, because std::getline would take in a line of any length before
  // its size could be checked.
  for (std::string l; in;) {
    l.clear();
    for (int c; (c = in.get()) != EOF && c != '\n';) {
      // Tested before the character is added: 4096 are accepted and the next one is refused. The
      // line being read is not in the list yet, hence the + 1 for its number.
      if (l.size() >= kMaxLineBytes) {
        err_ << path << ":" << lines.size() + 1 << ": a line longer than " << kMaxLineBytes << " bytes; not a script\n";
        return false;
      }
      l.push_back(char(c));
    }
    // The extra one stands for the line break, so that a file of empty lines also counts towards
    // the limit.
    total += l.size() + 1;
    if (total > kMaxScriptBytes) {
      err_ << path << ": longer than " << kMaxScriptBytes << " bytes; not a script\n";
      return false;
    }
    // Reaching the end of the file clears the stream's good state. "a\nb" still gives its last
    // line "b", while "a\n" does not gain an empty second line.
    if (in || !l.empty()) lines.push_back(l);
  }
  // The end of the file is normal here; bad() singles out a real read error, so a script cut short
  // by one is not run in part.
  if (in.bad()) {
    err_ << path << ": cannot read the script\n";
    return false;
  }
  return Run(lines, path);
}

bool ScenarioRunner::Run(const std::vector<std::string>& lines, const std::string& sourceName) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string what;
    if (!RunLine(lines[i], what)) {
      // Lines are numbered from 1, as editors do, and the untouched line is shown with its
      // comment.
      err_ << sourceName << ":" << (i + 1) << ": " << TrimRight(lines[i]) << "\n  " << what << "\n";
      return false;
    }
    // Tested after each line, so a script that makes the game quit ends there. The lines that
    // follow are not run and the result still counts as held.
    if (engine_.quitRequested()) break;
  }
  return true;
}

bool ScenarioRunner::RunLine(const std::string& rawLine, std::string& what) {
  std::string line = rawLine;
  if (auto hash = CommentStart(line); hash != std::string::npos) {
    // '#' starts a comment, except inside the text of `expect label`.
    const auto w = Split(line.substr(0, hash));
    // Judged by the words before the '#'. "expect label Title #1" has its three words by then, so
    // "#1" stays part of the expected text; "expect label #1" has two, and the '#' begins a
    // comment.
    const bool labelText = w.size() >= 3 && w[0] == "expect" && w[1] == "label";
    if (!labelText) line = line.substr(0, hash);
  }
  // Handlers get the trimmed line, so a string value keeps its trailing blanks only when it stands
  // in double quotes.
  line = TrimRight(line);
  const Words w = Split(line);
  // Blank lines and lines holding nothing but a comment hold without doing anything.
  if (w.empty()) return true;

  // The first form of this name whose kind lists the second word, else the first without one.
  const Command* named = nullptr;
  const Command* form = nullptr;
  for (const Command& c : Commands()) {
    if (c.name != w[0]) continue;
    // Kept apart from `form` so that the two errors can differ: an unknown command shows the whole
    // usage, a known one with a wrong second word shows its own forms.
    if (!named) named = &c;
    if (w.size() >= 2 && !c.kind.empty() && KindHas(c.kind, w[1])) {
      form = &c;
      break;
    }
  }
  // For example "print speed": "speed" is in none of the kind lists, so the plain `print` row
  // takes it. "expect speed" finds no such row and is refused below.
  if (!form)
    for (const Command& c : Commands())
      if (c.name == w[0] && c.kind.empty()) {
        form = &c;
        break;
      }
  if (!named) {
    what = "unknown command \"" + w[0] + "\"\n" + Usage();
    // The usage ends in a line break and Run adds one of its own, so this one is dropped.
    if (!what.empty() && what.back() == '\n') what.pop_back();
    return false;
  }
  if (!form) {
    what = (w.size() < 2 ? "too few words for \"" + w[0] + "\"" : "unknown " + w[0] + " \"" + w[1] + "\"") +
           "\n  usage:\n" + Usage(w[0]);
    if (what.back() == '\n') what.pop_back();
    return false;
  }
  // Tells Syntax which row is running; it is cleared afterwards so that no later message shows the
  // usage of an old line.
  current_ = form;
  const bool held = (this->*(form->run))(w, line, what);
  current_ = nullptr;
  return held;
}

// ---------------------------------------------------------------------------------------------
// Readings

std::optional<double> ScenarioRunner::Reading(const std::string& name, std::string& why) {
  // The readings handled here need only the engine and the store. They are tried before the hook,
  // so a hook cannot replace them, apart from fps, which asks its own hook first.
  if (name == "timescale") return engine_.time().timeScale;
  if (name == "unsaved") {
    if (const rl::KeyValueStore* store = SaveData::Bound()) return double(store->UnsavedCount());
    why = "no save store";
    return std::nullopt;
  }
  if (name == "distance") {
    if (!mark_) {
      why = "no mark set (use \"mark\")";
      return std::nullopt;
    }
    // z is read only when x could be, so `why` keeps the reason of the first failure. With the
    // mark at (10, 20) and the car at (13, 24) the result is 5; height does not count.
    auto x = Reading("x", why), z = x ? Reading("z", why) : std::nullopt;
    if (!x || !z) return std::nullopt;
    return std::hypot(*x - mark_->first, *z - mark_->second);
  }
  if (name == "fps") {
    if (hooks_.fps) return hooks_.fps();
    // The unscaled time is used so that slow motion or a pause does not change the frame rate.
    // Before the first frame it can be zero, and dividing by it would give no usable number.
    const float dt = engine_.time().unscaledDeltaTime;
    if (dt <= 0) {
      why = "no frame has run yet";
      return std::nullopt;
    }
    return 1.0 / dt;
  }
  // Every other name belongs to the hook, which also supplies the reason when it knows no such
  // reading.
  if (hooks_.reading) return hooks_.reading(name, why);
  why = "unknown reading \"" + name + "\"";
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Handlers: time

bool ScenarioRunner::Frames(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 2, what)) return false;
  double v;
  // Whole numbers written another way are fine, such as "1e2" for 100, while "2.5" is refused
  // instead of being rounded.
  if (!ParseDouble(w[1], v) || v < 0 || v > kMaxFrames || v != std::floor(v))
    return Syntax(what, "expected a number of frames from 0 to " + Num(kMaxFrames) + ", a whole number");
  if (w.size() > 2) return Syntax(what, "expected \"frames N\"");
  // A quit request ends the loop early without an error; Run then stops the script.
  for (long long i = 0; i < (long long)v && !engine_.quitRequested(); ++i)
    if (!Step(what)) return false;
  return true;
}

bool ScenarioRunner::Wait(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 2, what)) return false;
  double v;
  // The limit is compared in frames, so the longest wait is 36000 seconds, the same span that
  // `frames` allows.
  if (!ParseDouble(w[1], v) || v < 0 || v * 60.0 > kMaxFrames)
    return Syntax(what, "expected a number of seconds from 0 to " + Num(kMaxFrames / 60.0));
  // Rounded to the nearest frame: 0.01 seconds is 0.6 of a frame and steps one, 0.005 is 0.3 and
  // steps none.
  const long long n = std::llround(v * 60.0);
  // "wait SECONDS until scene NAME", "... until active NAME true|false", "... until settled
  // NAME", "... until file FILE" and "... until READING MIN MAX" end early.
  std::string untilScene, untilReading, untilObject, untilSettled, untilFile;
  bool untilActive = true;
  double lo = 0, hi = 0;
  // At most one of the until texts is filled below, and an empty one means "not asked for". The
  // forms are told apart by word count and the fourth word, with the reading last because its name
  // can be any word.
  if (w.size() == 5 && w[2] == "until" && w[3] == "scene") {
    untilScene = w[4];
  } else if (w.size() == 5 && w[2] == "until" && w[3] == "settled") {
    untilSettled = w[4];
  } else if (w.size() == 5 && w[2] == "until" && w[3] == "file") {
    if (!PlainFileName(w[4])) return Syntax(what, "expected one file name (no folder)");
    untilFile = w[4];
  } else if (w.size() == 6 && w[2] == "until" && w[3] == "active") {
    if (w[5] != "true" && w[5] != "false")
      return Syntax(what, "expected \"wait SECONDS until active NAME true|false\"");
    untilObject = w[4];
    untilActive = w[5] == "true";
  } else if (w.size() == 6 && w[2] == "until" && ParseDouble(w[4], lo) && ParseDouble(w[5], hi)) {
    untilReading = w[3];
  } else if (w.size() > 2) {
    return Syntax(what,
                  "expected \"wait N\" or \"wait SECONDS until scene NAME\" or \"wait SECONDS until active NAME "
                  "true|false\" or \"wait SECONDS until settled NAME\" or \"wait SECONDS until file FILE\" or \"wait "
                  "SECONDS until READING MIN MAX\"");
  }
  // Settled: active, nothing animating it, and where it was on the frame before (a rectangle
  // moved by anything else than a tween counts as moving too).
  std::optional<rl::UiRect> lastRect;
  // Keeps state between calls, so it must run once a frame. The first call at rest only records
  // the rectangle, so the condition needs at least two checks in a row with a frame between them.
  auto settled = [&] {
    const rl::GameObject* o = engine_.Find(untilSettled);
    if (!o || !o->activeInHierarchy() || !NoTweenPlaying(*o)) {
      // Forgotten while the object is missing, inactive or animated, so a rectangle from before
      // the movement cannot be taken for the previous frame's.
      lastRect.reset();
      return false;
    }
    const rl::Vec2 screen(float(engine_.screen().width), float(engine_.screen().height));
    const rl::UiRect rect = rl::UiLayout(screen).ScreenRect(*o);
    // Compared exactly: even a very small shift between two frames counts as movement.
    const bool still = lastRect && *lastRect == rect;
    lastRect = rect;
    return still;
  };
  auto reached = [&] {
    if (!untilScene.empty()) return engine_.activeScene() && engine_.activeScene()->name() == untilScene;
    if (!untilSettled.empty()) return settled();
    if (!untilFile.empty()) {
      std::error_code ec;
      return std::filesystem::exists(untilFile, ec);
    }
    if (!untilObject.empty()) {
      const rl::GameObject* o = engine_.Find(untilObject);
      // The object has to be found even when waiting for false; a missing object does not count as
      // an inactive one.
      return o && o->activeInHierarchy() == untilActive;
    }
    if (!untilReading.empty()) {
      std::string why;
      auto r = Reading(untilReading, why);
      // A reading that has no value yet, such as distance before a mark, counts as not reached,
      // and its reason is dropped. Both bounds are included.
      return r && *r >= lo && *r <= hi;
    }
    // Without an until part nothing ends the loop early, and the full number of frames is stepped.
    return false;
  };
  // The condition is tested before each frame, so one that already holds costs no frames. Running
  // out of time is not a failure: a script that depends on the condition should follow up with an
  // `expect`.
  for (long long i = 0; i < n && !engine_.quitRequested() && !reached(); ++i)
    if (!Step(what)) return false;
  return true;
}

bool ScenarioRunner::Step(std::string& what) {
  hooks_.stepFrame(kFrame);
  // Counted before the heartbeat is written, so the number in the file includes the frame that has
  // just ended.
  ++framesStepped_;
  if (heartbeat_.empty()) return true;
  std::string why;
  if (WriteWhole(heartbeat_, std::to_string(framesStepped_) + "\n", why)) return true;
  // A heartbeat that cannot be written fails the `frames` or `wait` line that was running, hence
  // the prefix naming the real cause.
  what = "heartbeat: " + why;
  return false;
}

bool ScenarioRunner::Mark(const Words&, const std::string&, std::string& what) {
  std::string why;
  auto x = Reading("x", why), z = x ? Reading("z", why) : std::nullopt;
  if (!x || !z) {
    what = "mark: " + why;
    return false;
  }
  // Set only when both coordinates were read; after a failure the earlier mark remains. A second
  // `mark` replaces the first.
  mark_ = {*x, *z};
  return true;
}

// ---------------------------------------------------------------------------------------------
// Handlers: controllers and widgets

namespace {
rl::GameObject* FindObject(rl::Engine& engine, const std::string& name, std::string& what) {
  rl::GameObject* o = engine.Find(name);
  // The reason is already filled in when null comes back, so callers just return false. The scene
  // is named because a wrong scene is a common cause of a missing object.
  if (!o) what = "no object named \"" + name + "\" in scene " + SceneName(engine);
  return o;
}
}  // namespace

bool ScenarioRunner::Call(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 2, what)) return false;
  // The engine looks up the operation by name; false from it is reported as a name that no
  // controller of the scene has.
  if (engine_.Invoke(w[1])) return true;
  what = "no controller of scene " + SceneName(engine_) + " has an operation \"" + w[1] + "\"";
  return false;
}

bool ScenarioRunner::Click(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 2, what)) return false;
  rl::GameObject* o = FindObject(engine_, w[1], what);
  if (!o) return false;
  auto* b = o->GetComponent<rl::Button>();
  // The checks run from the most basic to the most particular, so the message names the first
  // obstacle. A button that a player could not press makes the line fail instead of being clicked
  // anyway.
  if (!b) what = "\"" + w[1] + "\" is not a button";
  else if (!o->activeInHierarchy()) what = "button \"" + w[1] + "\" is not active";
  else if (!b->isEnabled()) what = "button \"" + w[1] + "\" is disabled";
  else {
    b->Click();
    return true;
  }
  return false;
}

bool ScenarioRunner::Slider(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 3, what)) return false;
  rl::GameObject* o = FindObject(engine_, w[1], what);
  if (!o) return false;
  auto* s = o->GetComponent<rl::Slider>();
  if (!s) {
    what = "\"" + w[1] + "\" is not a slider";
    return false;
  }
  double v;
  if (!ParseDouble(w[2], v)) return Syntax(what, "expected a slider value");
  // Narrowed to the float the slider works with; limits are left to the slider itself, as none are
  // applied here.
  s->SetValue(float(v));
  return true;
}

bool ScenarioRunner::Drag(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 4, what)) return false;
  rl::GameObject* o = FindObject(engine_, w[1], what);
  if (!o) return false;
  auto* d = o->GetComponent<rl::DragControl>();
  if (!d) {
    what = "\"" + w[1] + "\" is not a drag control";
    return false;
  }
  double x, y;
  if (!ParseDouble(w[2], x) || !ParseDouble(w[3], y)) return Syntax(what, "expected two fractions");
  // Tested before the pointer calls, so a control that takes no input is reported instead of the
  // drag having no visible effect.
  if (!d->interactable()) {
    what = "\"" + w[1] + "\" is not interactable";
    return false;
  }
  // Press and release belong together: without the end call the control would go on being held
  // after the line.
  d->PointerAt({float(x), float(y)});
  d->PointerEnd();
  return true;
}

bool ScenarioRunner::Hide(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 2, what)) return false;
  rl::GameObject* o = FindObject(engine_, w[1], what);
  if (!o) return false;
  o->SetActive(false);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Handlers: the save store

bool ScenarioRunner::SetOrExpectValue(const Words& w, const std::string& line, std::string& what) {
  // Three words are enough at this point because a string may be empty: "set string K" stores "".
  // The other types ask for more words further down.
  if (!Need(w, 3, what)) return false;
  const bool set = w[0] == "set";
  const std::string& type = w[1];
  const std::string& key = w[2];
  if (type == "string") {
    // Taken from the line and not from the words, so inner runs of spaces survive. Expected values
    // lose their outer quotes in the same way, so the same text can be used to set and to check.
    const std::string value = Unquoted(RestAfter(line, 3));
    if (set) {
      SaveData::SetString(key, value);
      return true;
    }
    const std::string found = SaveData::GetString(key);
    if (found == value) return true;
    what = "string " + key + " is \"" + found + "\", expected \"" + value + "\"";
    return false;
  }
  if (type == "int") {
    long long v;
    if (!Need(w, 4, what)) return false;
    if (!ParseInt(w[3], v)) return Syntax(what, "expected an integer of 32 bits (-2147483648 to 2147483647)");
    if (set) {
      SaveData::SetInt(key, int32_t(v));
      return true;
    }
    const int32_t found = SaveData::GetInt(key);
    // The stored value is widened to 64 bits for the comparison, so nothing is cut off on either
    // side.
    if (found == v) return true;
    what = "int " + key + " is " + std::to_string(found) + ", expected " + w[3];
    return false;
  }
  if (type == "float") {
    double v;
    if (!Need(w, 4, what)) return false;
    // Checked while still a double, because converting a value beyond a float's range is undefined
    // behaviour in C++.
    if (!ParseDouble(w[3], v) || std::fabs(v) > std::numeric_limits<float>::max())
      return Syntax(what, "expected a number within a float's range");
    if (set) {
      SaveData::SetFloat(key, float(v));
      return true;
    }
    const float found = SaveData::GetFloat(key);
    // The float is widened and compared with the script's double; the difference is absolute, so
    // 0.50005 passes for 0.5 and 0.502 does not.
    if (std::fabs(found - v) <= kFloatTolerance) return true;
    what = "float " + key + " is " + Num(found) + ", expected " + w[3];
    return false;
  }
  // color
  double c[4];
  // RunLine admits only the four listed kinds, so whatever gets here is a colour: command, kind,
  // key and four components make seven words.
  if (!Need(w, 7, what)) return false;
  for (int i = 0; i < 4; ++i)
    if (!ParseDouble(w[3 + i], c[i]) || std::fabs(c[i]) > std::numeric_limits<float>::max())
      return Syntax(what, "expected four numbers for a colour");
  const rl::Color value{float(c[0]), float(c[1]), float(c[2]), float(c[3])};
  if (set) {
    SaveData::SetColor(key, value);
    return true;
  }
  const rl::Color f = SaveData::GetColor(key);
  const float found[4] = {f.r, f.g, f.b, f.a};
  // Each component has its own tolerance, and the first one outside it fails the line with both
  // colours printed in full.
  for (int i = 0; i < 4; ++i)
    if (std::fabs(found[i] - c[i]) > kFloatTolerance) {
      what = "color " + key + " is " + ColorText(f) + ", expected " + ColorText(value);
      return false;
    }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Handlers: expectations

bool ScenarioRunner::ExpectLabel(const Words& w, const std::string& line, std::string& what) {
  if (!Need(w, 3, what)) return false;
  rl::GameObject* o = FindObject(engine_, w[2], what);
  if (!o) return false;
  auto* l = o->GetComponent<rl::Label>();
  if (!l) {
    what = "\"" + w[2] + "\" is not a label";
    return false;
  }
  // Quotes are not removed here: they are compared as part of the label. With no words after the
  // name the expected text is empty, which checks that the label is blank.
  const std::string want = RestAfter(line, 3);
  if (l->text() == want) return true;
  what = "label " + w[2] + " reads \"" + l->text() + "\", expected \"" + want + "\"";
  return false;
}

bool ScenarioRunner::ExpectActive(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 4, what)) return false;
  // The object must exist for either answer, so a misspelt name cannot pass as "not active".
  rl::GameObject* o = FindObject(engine_, w[2], what);
  if (!o) return false;
  if (w[3] != "true" && w[3] != "false") return Syntax(what, "expected true or false");
  const bool want = w[3] == "true";
  if (o->activeInHierarchy() == want) return true;
  what = "\"" + w[2] + "\" is " + (o->activeInHierarchy() ? "active" : "not active");
  return false;
}

bool ScenarioRunner::ExpectScene(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 3, what)) return false;
  // With no scene open the name is "(none)", which a script can also expect.
  const std::string found = SceneName(engine_);
  if (found == w[2]) return true;
  what = "the scene is " + found;
  return false;
}

bool ScenarioRunner::ExpectRange(const Words& w, const std::string&, std::string& what) {
  double lo, hi;
  if (!Need(w, 5, what)) return false;
  if (!ParseDouble(w[3], lo) || !ParseDouble(w[4], hi)) return Syntax(what, "expected MIN and MAX numbers");
  std::string why;
  auto v = Reading(w[2], why);
  if (!v) {
    what = w[2] + ": " + why;
    return false;
  }
  // Both ends are included, so flags can be checked exactly: "expect range grounded 1 1" holds
  // only for 1. A NaN fails both comparisons and so fails the line.
  if (*v >= lo && *v <= hi) return true;
  what = w[2] + " is " + Num(*v) + ", expected " + w[3] + " to " + w[4];
  return false;
}

// ---------------------------------------------------------------------------------------------
// Handlers: printing

bool ScenarioRunner::PrintLabel(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 3, what)) return false;
  rl::GameObject* o = FindObject(engine_, w[2], what);
  auto* l = o ? o->GetComponent<rl::Label>() : nullptr;
  if (!l) {
    // When the object itself was missing, FindObject has already given the reason, and it must not
    // be replaced here.
    if (o) what = "\"" + w[2] + "\" is not a label";
    return false;
  }
  out_ << w[2] << "=" << l->text() << "\n";
  return true;
}

bool ScenarioRunner::PrintValue(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 3, what)) return false;
  const std::string& kind = w[1];
  const std::string& key = w[2];
  // A key that was never stored is not an error: the getter's default is printed, for instance 0
  // for an int.
  out_ << key << "=";
  if (kind == "int") out_ << SaveData::GetInt(key);
  else if (kind == "float") out_ << Num(SaveData::GetFloat(key));
  else if (kind == "string") out_ << SaveData::GetString(key);
  else out_ << ColorText(SaveData::GetColor(key));
  out_ << "\n";
  return true;
}

bool ScenarioRunner::PrintReading(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 2, what)) return false;
  std::string why;
  auto v = Reading(w[1], why);
  if (!v) {
    what = w[1] + ": " + why;
    return false;
  }
  // Written with seven significant digits, so a program reading the output gets a rounded value.
  out_ << w[1] << "=" << Num(*v) << "\n";
  return true;
}

// ---------------------------------------------------------------------------------------------
// Handlers: driving

bool ScenarioRunner::Input(const Words& w, const std::string&, std::string& what) {
  double v;
  if (!Need(w, 3, what)) return false;
  if (!ParseDouble(w[2], v)) return Syntax(what, "expected a finite input value");
  // This text is the answer when no hook was supplied. The hook receives `why` by reference and
  // can put its own reason there when it refuses. Key, Pad, Touch, Teleport, Goto, Screenshot and
  // Ads follow the same pattern.
  std::string why = "nothing to drive in this build";
  if (hooks_.input && hooks_.input(w[1], float(v), why)) return true;
  what = why;
  return false;
}

bool ScenarioRunner::Key(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 3, what)) return false;
  // The state is the last word, not the third, since the name before it can take several. The
  // three words required above keep it from being the name itself.
  const std::string& state = w.back();
  if (state != "down" && state != "up") return Syntax(what, "expected down or up after the key name");
  // SDL's key names may have spaces ("Left Shift"): every word between the two.
  std::string name = w[1];
  // "key Left Shift down" has four words; the loop adds the one at index 2 and stops before the
  // last, giving "Left Shift".
  for (size_t i = 2; i + 1 < w.size(); ++i) name += " " + w[i];
  std::string why = "no keyboard in this build";
  if (hooks_.key && hooks_.key(name, state == "down", why)) return true;
  what = why;
  return false;
}

bool ScenarioRunner::Pad(const Words& w, const std::string&, std::string& what) {
  double v;
  if (!Need(w, 3, what)) return false;
  // Exactly three words: names are single words here, unlike the keyboard's, so anything extra is
  // a mistake in the line.
  if (w.size() > 3 || !ParseDouble(w[2], v))
    return Syntax(what, "expected a button or axis name and a number (finite)");
  std::string why = "no game controller in this build";
  if (hooks_.pad && hooks_.pad(w[1], float(v), why)) return true;
  what = why;
  return false;
}

bool ScenarioRunner::Touch(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 3, what)) return false;
  double finger;
  // The number is parsed as a double, so fractions are refused; the upper limit keeps the
  // conversion to a 64-bit id exact.
  if (!ParseDouble(w[1], finger) || finger != std::floor(finger) || finger < 0 || finger > 1e9)
    return Syntax(what, "expected a finger number (0, 1, 2, ...)");
  const int64_t id = int64_t(finger);
  const std::string& phase = w[2];
  if (phase != "down" && phase != "move" && phase != "up")
    return Syntax(what, "expected down, move or up after the finger");
  const auto held = fingers_.find(id);
  // A finger has to be put down before it can move or lift. This also guarantees that `held`
  // points to an entry wherever the position of a raised finger is taken from it.
  if (phase != "down" && held == fingers_.end()) {
    what = "finger " + w[1] + " is not down";
    return false;
  }
  std::pair<float, float> at;
  if (w.size() == 5) {
    double x, y;
    if (!ParseDouble(w[3], x) || !ParseDouble(w[4], y))
      return Syntax(what, "expected X and Y as fractions of the window");
    at = {float(x), float(y)};
  } else if (w.size() == 4) {
    // The control's centre where the input router sees it (the UI's default scaling).
    rl::GameObject* o = FindObject(engine_, w[3], what);
    if (!o) return false;
    if (!o->activeInHierarchy()) {
      what = "\"" + w[3] + "\" is not active";
      return false;
    }
    const rl::Vec2 screen(float(engine_.screen().width), float(engine_.screen().height));
    // Dividing by the window size turns pixels into fractions: in a 1280 x 720 window a centre at
    // (640, 180) becomes (0.5, 0.25). The hook thus gets the same units as from typed X and Y.
    const rl::Vec2 c = rl::UiLayout(screen).ScreenRect(*o).center() / screen;
    at = {c.x, c.y};
  } else if (w.size() == 3 && phase == "up") {
    // A bare `up` lifts the finger at its last recorded position, so its movement is zero.
    at = held->second;
  } else {
    return Syntax(what, "expected a control's name or X and Y");
  }
  // The hook also wants the movement since the last position. A new finger has none and gets zero;
  // one going from (0.5, 0.5) to (0.75, 0.5) gets (0.25, 0).
  const std::pair<float, float> from = held == fingers_.end() ? at : held->second;
  std::string why = "touches need the game window (run without --headless)";
  if (!hooks_.touch ||
      !hooks_.touch(phase, id, at.first, at.second, at.first - from.first, at.second - from.second, why)) {
    what = why;
    return false;
  }
  // The record changes only after the hook has accepted the touch, so a refused one leaves the
  // finger as it was. A lifted finger is removed and its number can be used again.
  if (phase == "up") fingers_.erase(id);
  else fingers_[id] = at;
  return true;
}

bool ScenarioRunner::Teleport(const Words& w, const std::string&, std::string& what) {
  double v[4];
  if (!Need(w, 5, what)) return false;
  for (int i = 0; i < 4; ++i)
    if (!ParseDouble(w[1 + i], v[i]) || std::fabs(v[i]) > kMaxTeleport)
      return Syntax(what, "expected X Y Z YAW, each within " + Num(kMaxTeleport));
  std::string why = "nothing to teleport in this build";
  if (hooks_.teleport && hooks_.teleport(float(v[0]), float(v[1]), float(v[2]), float(v[3]), why)) return true;
  what = why;
  return false;
}

bool ScenarioRunner::Goto(const Words& w, const std::string&, std::string& what) {
  // The count is checked exactly because the speed is optional: a name split by a space would
  // otherwise have its second part read as a speed.
  if (w.size() != 2 && w.size() != 3) return Syntax(what, "expected NAME [KMH]");
  double kmh = 0;
  if (w.size() == 3 && !ParseDouble(w[2], kmh)) return Syntax(what, "expected NAME [KMH]");
  std::string why = "nothing to drive in this build";
  if (hooks_.gotoObject && hooks_.gotoObject(w[1], float(kmh), why)) return true;
  what = why;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Handlers: the window

bool ScenarioRunner::Screenshot(const Words& w, const std::string& line, std::string& what) {
  if (!Need(w, 2, what)) return false;
  std::string why = "screenshots need the game window (run without --headless)";
  // The file name is the rest of the line after the command, so it may contain spaces.
  if (hooks_.screenshot && hooks_.screenshot(RestAfter(line, 1), why)) return true;
  what = why;
  return false;
}

// A driver outside the game (a window test clicking with xdotool) waits on these files: a
// signal when the script has got somewhere, the heartbeat for frames gone by since its input.
bool ScenarioRunner::Signal(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 2, what)) return false;
  if (w.size() > 2 || !PlainFileName(w[1])) return Syntax(what, "expected one file name (no folder)");
  std::string why;
  // The number is the total since this runner was made, not since the last signal, so a reader can
  // compare two files to see how many frames passed between them.
  if (WriteWhole(w[1], std::to_string(framesStepped_) + "\n", why)) return true;
  what = why;
  return false;
}

bool ScenarioRunner::Heartbeat(const Words& w, const std::string& line, std::string& what) {
  // Written at once, as a signal, then after every frame.
  if (!Signal(w, line, what)) return false;
  // Set only after the first write has worked, so a refused name leaves an earlier heartbeat
  // running. From here on Step writes the file after each frame.
  heartbeat_ = w[1];
  return true;
}

// ---------------------------------------------------------------------------------------------
// Handlers: rewarded videos

bool ScenarioRunner::Ads(const Words& w, const std::string&, std::string& what) {
  if (!Need(w, 2, what)) return false;
  const std::string& a = w[1];
  // The word is checked against the fixed list before the hook sees it, so a typing mistake is
  // reported with the usage even where no hook was supplied.
  if (w.size() > 2 || (a != "local" && a != "finished" && a != "skipped" && a != "failed" && a != "unavailable"))
    return Syntax(what, "expected one of local, finished, skipped, failed, unavailable");
  std::string why = "no rewarded videos in this build";
  if (hooks_.ads && hooks_.ads(a, why)) return true;
  what = why;
  return false;
}

}  // namespace redline
