#include "scenario/scenario_runner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "save/save_data.h"

namespace redline {

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kFloatTolerance = 1e-4;

std::vector<std::string> Split(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The rest of `line` after `words` leading words (and the spaces after them).
std::string RestAfter(const std::string& line, int words) {
  size_t pos = 0;
  for (int i = 0; i < words; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  if (pos < line.size()) ++pos;  // exactly one separator, so texts may start with spaces
  return line.substr(pos);
}

bool ParseDouble(const std::string& s, double& v) {
  try {
    size_t used = 0;
    v = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool ParseInt(const std::string& s, long long& v) {
  try {
    size_t used = 0;
    v = std::stoll(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

std::string Num(double v) {
  std::ostringstream o;
  o.precision(7);
  o << v;
  return o.str();
}

std::string ColorText(const rl::Color& c) {
  return Num(c.r) + " " + Num(c.g) + " " + Num(c.b) + " " + Num(c.a);
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

ScenarioRunner::ScenarioRunner(rl::Engine& engine, ScenarioHooks hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(std::move(hooks)), out_(out), err_(err) {
  if (!hooks_.stepFrame) hooks_.stepFrame = [this](float s) { engine_.Frame(s); };
}

bool ScenarioRunner::RunFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    err_ << path << ": cannot open the script\n";
    return false;
  }
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return Run(lines, path);
}

bool ScenarioRunner::Run(const std::vector<std::string>& lines, const std::string& sourceName) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string what;
    if (!RunLine(lines[i], what)) {
      err_ << sourceName << ":" << (i + 1) << ": " << TrimRight(lines[i]) << "\n  " << what << "\n";
      return false;
    }
    if (engine_.quitRequested()) break;
  }
  return true;
}

std::optional<double> ScenarioRunner::Reading(const std::string& name, std::string& why) {
  if (name == "timescale") return engine_.time().timeScale;
  if (name == "distance") {
    if (!mark_) {
      why = "no mark set (use \"mark\")";
      return std::nullopt;
    }
    auto x = Reading("x", why), z = x ? Reading("z", why) : std::nullopt;
    if (!x || !z) return std::nullopt;
    return std::hypot(*x - mark_->first, *z - mark_->second);
  }
  if (name == "fps") {
    if (hooks_.fps) return hooks_.fps();
    const float dt = engine_.time().unscaledDeltaTime;
    if (dt <= 0) {
      why = "no frame has run yet";
      return std::nullopt;
    }
    return 1.0 / dt;
  }
  if (hooks_.reading) return hooks_.reading(name, why);
  why = "unknown reading \"" + name + "\"";
  return std::nullopt;
}

bool ScenarioRunner::RunLine(const std::string& rawLine, std::string& what) {
  std::string line = rawLine;
  if (auto hash = line.find('#'); hash != std::string::npos) {
    // '#' starts a comment, except inside the text of `expect label`.
    const auto w = Split(line.substr(0, hash));
    const bool labelText = w.size() >= 3 && w[0] == "expect" && w[1] == "label";
    if (!labelText) line = line.substr(0, hash);
  }
  line = TrimRight(line);
  const auto w = Split(line);
  if (w.empty()) return true;
  const std::string& cmd = w[0];
  auto need = [&](size_t n) {
    if (w.size() < n) {
      what = "too few words for \"" + cmd + "\"";
      return false;
    }
    return true;
  };
  auto findObject = [&](const std::string& name) -> rl::GameObject* {
    rl::GameObject* o = engine_.Find(name);
    if (!o) what = "no object named \"" + name + "\" in scene " +
                   (engine_.activeScene() ? engine_.activeScene()->name() : std::string("(none)"));
    return o;
  };

  if (cmd == "frames" || cmd == "wait") {
    if (!need(2)) return false;
    double v;
    if (!ParseDouble(w[1], v) || v < 0) {
      what = "expected a number of " + std::string(cmd == "frames" ? "frames" : "seconds");
      return false;
    }
    const long long n = cmd == "frames" ? (long long)v : (long long)std::llround(v * 60.0);
    // "wait SECONDS until scene NAME" and "wait SECONDS until READING MIN MAX" end early.
    std::string untilScene, untilReading;
    double lo = 0, hi = 0;
    if (cmd == "wait" && w.size() == 5 && w[2] == "until" && w[3] == "scene") {
      untilScene = w[4];
    } else if (cmd == "wait" && w.size() == 6 && w[2] == "until" && ParseDouble(w[4], lo) && ParseDouble(w[5], hi)) {
      untilReading = w[3];
    } else if (w.size() > 2) {
      what = "expected \"" + cmd + " N\"" +
             (cmd == "wait" ? " or \"wait SECONDS until scene NAME\" or \"wait SECONDS until READING MIN MAX\"" : "");
      return false;
    }
    auto reached = [&] {
      if (!untilScene.empty()) return engine_.activeScene() && engine_.activeScene()->name() == untilScene;
      if (!untilReading.empty()) {
        std::string why;
        auto v = Reading(untilReading, why);
        return v && *v >= lo && *v <= hi;
      }
      return false;
    };
    for (long long i = 0; i < n && !engine_.quitRequested() && !reached(); ++i) hooks_.stepFrame(kFrame);
    return true;
  }
  if (cmd == "mark") {
    std::string why;
    auto x = Reading("x", why), z = x ? Reading("z", why) : std::nullopt;
    if (!x || !z) {
      what = "mark: " + why;
      return false;
    }
    mark_ = {*x, *z};
    return true;
  }
  if (cmd == "call") {
    if (!need(2)) return false;
    if (!engine_.Invoke(w[1])) {
      what = "no controller of scene " + (engine_.activeScene() ? engine_.activeScene()->name() : "(none)") +
             " has an operation \"" + w[1] + "\"";
      return false;
    }
    return true;
  }
  if (cmd == "click") {
    if (!need(2)) return false;
    rl::GameObject* o = findObject(w[1]);
    if (!o) return false;
    auto* b = o->GetComponent<rl::Button>();
    if (!b) {
      what = "\"" + w[1] + "\" is not a button";
      return false;
    }
    if (!o->activeInHierarchy()) {
      what = "button \"" + w[1] + "\" is not active";
      return false;
    }
    if (!b->isEnabled()) {
      what = "button \"" + w[1] + "\" is disabled";
      return false;
    }
    b->Click();
    return true;
  }
  if (cmd == "slider") {
    if (!need(3)) return false;
    rl::GameObject* o = findObject(w[1]);
    if (!o) return false;
    auto* s = o->GetComponent<rl::Slider>();
    double v;
    if (!s || !ParseDouble(w[2], v)) {
      what = !s ? "\"" + w[1] + "\" is not a slider" : "expected a slider value";
      return false;
    }
    s->SetValue(float(v));
    return true;
  }
  if (cmd == "set" || (cmd == "expect" && w.size() >= 2 &&
                       (w[1] == "int" || w[1] == "float" || w[1] == "string" || w[1] == "color"))) {
    const bool set = cmd == "set";
    if (!need(3)) return false;
    const std::string& type = w[1];
    const std::string& key = w[2];
    if (type == "string") {
      const std::string value = RestAfter(line, 3);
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
      if (!need(4) || !ParseInt(w[3], v)) {
        if (what.empty()) what = "expected an integer";
        return false;
      }
      if (set) {
        SaveData::SetInt(key, int32_t(v));
        return true;
      }
      const int32_t found = SaveData::GetInt(key);
      if (found == v) return true;
      what = "int " + key + " is " + std::to_string(found) + ", expected " + w[3];
      return false;
    }
    if (type == "float") {
      double v;
      if (!need(4) || !ParseDouble(w[3], v)) {
        if (what.empty()) what = "expected a number";
        return false;
      }
      if (set) {
        SaveData::SetFloat(key, float(v));
        return true;
      }
      const float found = SaveData::GetFloat(key);
      if (std::fabs(found - v) <= kFloatTolerance) return true;
      what = "float " + key + " is " + Num(found) + ", expected " + w[3];
      return false;
    }
    if (type == "color") {
      double c[4];
      if (!need(7)) return false;
      for (int i = 0; i < 4; ++i)
        if (!ParseDouble(w[3 + i], c[i])) {
          what = "expected four numbers for a colour";
          return false;
        }
      const rl::Color value{float(c[0]), float(c[1]), float(c[2]), float(c[3])};
      if (set) {
        SaveData::SetColor(key, value);
        return true;
      }
      const rl::Color f = SaveData::GetColor(key);
      const float found[4] = {f.r, f.g, f.b, f.a};
      for (int i = 0; i < 4; ++i)
        if (std::fabs(found[i] - c[i]) > kFloatTolerance) {
          what = "color " + key + " is " + ColorText(f) + ", expected " + ColorText(value);
          return false;
        }
      return true;
    }
  }
  if (cmd == "set") {
    what = "set takes int, float, string or color";
    return false;
  }
  if (cmd == "expect") {
    if (!need(3)) return false;
    const std::string& kind = w[1];
    if (kind == "label") {
      rl::GameObject* o = findObject(w[2]);
      if (!o) return false;
      auto* l = o->GetComponent<rl::Label>();
      if (!l) {
        what = "\"" + w[2] + "\" is not a label";
        return false;
      }
      const std::string want = RestAfter(line, 3);
      if (l->text() == want) return true;
      what = "label " + w[2] + " reads \"" + l->text() + "\", expected \"" + want + "\"";
      return false;
    }
    if (kind == "active") {
      if (!need(4)) return false;
      rl::GameObject* o = findObject(w[2]);
      if (!o) return false;
      if (w[3] != "true" && w[3] != "false") {
        what = "expected true or false";
        return false;
      }
      const bool want = w[3] == "true";
      if (o->activeInHierarchy() == want) return true;
      what = "\"" + w[2] + "\" is " + (o->activeInHierarchy() ? "active" : "not active");
      return false;
    }
    if (kind == "scene") {
      const std::string found = engine_.activeScene() ? engine_.activeScene()->name() : "(none)";
      if (found == w[2]) return true;
      what = "the scene is " + found;
      return false;
    }
    if (kind == "range") {
      double lo, hi;
      if (!need(5) || !ParseDouble(w[3], lo) || !ParseDouble(w[4], hi)) {
        if (what.empty()) what = "expected MIN and MAX numbers";
        return false;
      }
      std::string why;
      auto v = Reading(w[2], why);
      if (!v) {
        what = w[2] + ": " + why;
        return false;
      }
      if (*v >= lo && *v <= hi) return true;
      what = w[2] + " is " + Num(*v) + ", expected " + w[3] + " to " + w[4];
      return false;
    }
    what = "unknown expectation \"" + kind + "\"";
    return false;
  }
  if (cmd == "print") {
    if (!need(2)) return false;
    const std::string& kind = w[1];
    if (kind == "label") {
      if (!need(3)) return false;
      rl::GameObject* o = findObject(w[2]);
      auto* l = o ? o->GetComponent<rl::Label>() : nullptr;
      if (!l) {
        if (o) what = "\"" + w[2] + "\" is not a label";
        return false;
      }
      out_ << w[2] << "=" << l->text() << "\n";
      return true;
    }
    if (kind == "int" || kind == "float" || kind == "string" || kind == "color") {
      if (!need(3)) return false;
      const std::string& key = w[2];
      out_ << key << "=";
      if (kind == "int") out_ << SaveData::GetInt(key);
      else if (kind == "float") out_ << Num(SaveData::GetFloat(key));
      else if (kind == "string") out_ << SaveData::GetString(key);
      else out_ << ColorText(SaveData::GetColor(key));
      out_ << "\n";
      return true;
    }
    std::string why;
    auto v = Reading(kind, why);
    if (!v) {
      what = kind + ": " + why;
      return false;
    }
    out_ << kind << "=" << Num(*v) << "\n";
    return true;
  }
  if (cmd == "input") {
    double v;
    if (!need(3) || !ParseDouble(w[2], v)) {
      if (what.empty()) what = "expected an input value";
      return false;
    }
    static const char* kInputs[] = {"gas", "brake", "steer", "handbrake", "nitro"};
    bool known = false;
    for (auto* n : kInputs) known |= w[1] == n;
    if (!known) {
      what = "unknown input \"" + w[1] + "\"";
      return false;
    }
    std::string why = "nothing to drive in this build";
    if (hooks_.input && hooks_.input(w[1], float(v), why)) return true;
    what = why;
    return false;
  }
  if (cmd == "teleport") {
    double v[4];
    if (!need(5)) return false;
    for (int i = 0; i < 4; ++i)
      if (!ParseDouble(w[1 + i], v[i])) {
        what = "expected X Y Z YAW";
        return false;
      }
    std::string why = "nothing to teleport in this build";
    if (hooks_.teleport && hooks_.teleport(float(v[0]), float(v[1]), float(v[2]), float(v[3]), why)) return true;
    what = why;
    return false;
  }
  if (cmd == "screenshot") {
    if (!need(2)) return false;
    std::string why = "screenshots need the game window (run without --headless)";
    if (hooks_.screenshot && hooks_.screenshot(RestAfter(line, 1), why)) return true;
    what = why;
    return false;
  }
  what = "unknown command \"" + cmd + "\"";
  return false;
}

}  // namespace redline
