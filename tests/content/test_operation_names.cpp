// Every operation that something names by text exists on what it is sent to: the buttons',
// sliders' and fades' actions in each built scene (content templates and the screen builders
// alike), the world triggers' enter/exit and pick-up names in content files, and the names the
// map's trigger handlers and start-up call on MenuController. A misspelt name would otherwise
// only log "no operation" when a player got there.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game_fixture.h"
#include "gameplay/menu_controller.h"
#include "gameplay/world/interactive_trigger.h"
#include "gameplay/world/pickup_trigger.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_tweener.h"
#include "racingkit/race_scene.h"

namespace fs = std::filesystem;

namespace redline::test {

namespace {

bool ControllersHave(rl::Engine& engine, const std::string& operation) {
  for (rl::Scene* scene : {engine.activeScene(), &engine.persistentScene()})
    for (rl::Component* c : scene->controllers())
      if (c && c->HasOperation(operation)) return true;
  return false;
}

bool ObjectHas(const rl::GameObject& target, const std::string& operation) {
  for (const auto& c : target.components())
    if (c->HasOperation(operation)) return true;
  return false;
}

std::string PathOf(const rl::GameObject* o) {
  std::string path = o->name();
  for (const rl::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Each action, trigger name and pick-up name in the active scene that nothing answers, as
// "object: operation" lines.
std::vector<std::string> UnansweredNames(rl::Engine& engine) {
  std::vector<std::string> missing;
  auto check = [&](const rl::Component& owner, const std::vector<rl::UiAction>& actions) {
    for (const rl::UiAction& a : actions) {
      if (a.operation().empty()) continue;
      const bool found = a.toControllers() ? ControllersHave(engine, a.operation())
                                           : a.target() && ObjectHas(*a.target(), a.operation());
      if (!found) missing.push_back(PathOf(owner.gameObject()) + ": " + a.operation());
    }
  };
  auto toControllers = [&](const rl::Component& owner, const std::string& operation) {
    if (!operation.empty() && !ControllersHave(engine, operation))
      missing.push_back(PathOf(owner.gameObject()) + ": " + operation);
  };
  for (rl::Component* c : engine.activeScene()->components()) {
    if (!c || c->destroyed()) continue;
    if (auto* b = dynamic_cast<rl::Button*>(c)) check(*b, b->onClick());
    if (auto* s = dynamic_cast<rl::Slider*>(c)) check(*s, s->onChange());
    if (auto* t = dynamic_cast<rl::UiTweener*>(c)) check(*t, t->onFinished);
    if (auto* t = dynamic_cast<InteractiveTrigger*>(c)) {
      toControllers(*t, t->voidEnterName);
      toControllers(*t, t->voidExitName);
    }
    if (auto* p = dynamic_cast<PickupTrigger*>(c)) toControllers(*p, p->operation);
  }
  return missing;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// Every operation name the map's controllers answer (with the map loaded).
std::set<std::string> MapOperations(rl::Engine& engine) {
  std::set<std::string> names;
  for (rl::Component* c : engine.activeScene()->controllers())
    if (c)
      for (const auto& [name, op] : c->operations()) names.insert(name);
  return names;
}

// The string values under `keys` anywhere in a JSON document.
void CollectNames(const nlohmann::json& j, const std::set<std::string>& keys, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (keys.count(it.key()) && it->is_string() && !it->get<std::string>().empty())
        out.insert(it->get<std::string>());
      CollectNames(*it, keys, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectNames(e, keys, out);
  }
}

}  // namespace

using OperationNames = GameTest;

TEST_F(OperationNames, EveryActionAndTriggerInEachSceneReachesAnOperation) {
  for (const char* scene : {"MainGarage", "Freeroam", racingkit::kRaceSceneName}) {
    SCOPED_TRACE(scene);
    Load(scene);
    Frames(3);  // what Start and the first frames build
    ASSERT_EQ(engine->activeScene()->name(), scene);
    const auto missing = UnansweredNames(*engine);
    EXPECT_TRUE(missing.empty()) << "no operation for" << Lines(missing);
  }
}

TEST_F(OperationNames, AMisspeltNameIsFound) {
  Load("MainGarage");
  ASSERT_TRUE(UnansweredNames(*engine).empty());
  rl::GameObject* o = engine->activeScene()->CreateObject("probeButton");
  o->AddComponent<rl::Button>()->AddOnClick(nullptr, "OpenCarz");
  o->AddComponent<InteractiveTrigger>()->voidEnterName = "EnableCty";
  o->AddComponent<rl::Slider>()->AddOnChange(engine->Find("cashLabel"), "OpenCars");
  EXPECT_EQ(UnansweredNames(*engine),
            (std::vector<std::string>{"probeButton: OpenCarz", "probeButton: EnableCty", "probeButton: OpenCars"}))
      << "a controller's operation sent to an object that lacks it is missing too";
}

// World content names operations for the map's controllers: the triggers of every level's
// markers, zones and pick-ups, whether or not the map instantiates them today.
TEST_F(OperationNames, EveryOperationTheMapsContentNamesExists) {
  Load("MainGarage");  // first launch: the stock car the map drives
  Load("Freeroam");
  const std::set<std::string> known = MapOperations(*engine);
  ASSERT_TRUE(known.count("StartEvent") && known.count("EnableCity"));
  auto& r = engine->resources();
  std::vector<std::string> missing;
  int named = 0;
  for (const char* folder : {"Maps", "MapObjects", "Events", "CashParents"}) {
    for (auto& entry : fs::recursive_directory_iterator(r.root() / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string rel = fs::relative(entry.path(), r.root()).replace_extension().string();
      auto json = r.LoadJson(rel);
      ASSERT_NE(json, nullptr) << rel;
      std::set<std::string> names;
      CollectNames(*json, {"voidEnterName", "voidExitName", "operation"}, names);
      for (const auto& n : names) {
        ++named;
        if (!known.count(n)) missing.push_back(rel + ": " + n);
      }
    }
  }
  EXPECT_GT(named, 10);
  EXPECT_TRUE(missing.empty()) << "the map has no operation for" << Lines(missing);
}

// The car's trigger handlers and the map's start-up call MenuController by name in code.
TEST_F(OperationNames, EveryNameTheMapsCodeCallsOnMenuControllerExists) {
  Load("MainGarage");
  Load("Freeroam");
  ASSERT_NE(MenuController::Instance, nullptr);
  std::vector<std::string> missing;
  int named = 0;
  for (const char* file : {"gameplay/car_collision.cpp", "gameplay/game_play_manager_start.cpp"}) {
    std::ifstream in(fs::path(REDLINE_SOURCE_CODE_DIR) / file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (const std::string callee : {"CallByName(", "CallMenuController("}) {
      for (size_t at = source.find(callee); at != std::string::npos; at = source.find(callee, at + 1)) {
        // The call's arguments: up to the statement's end, which closes the call.
        const size_t from = at + callee.size(), end = source.find(';', from);
        if (end == std::string::npos || end == from || source[end - 1] != ')') continue;
        const std::string args = source.substr(from, end - 1 - from);
        // A name passed, not compared: a quoted word at the start of the arguments or after a
        // comma, ? or :.
        for (size_t q = args.find('"'); q != std::string::npos; q = args.find('"', q + 1)) {
          const size_t close = args.find('"', q + 1);
          if (close == std::string::npos) break;
          const std::string word = args.substr(q + 1, close - q - 1);
          size_t before = q;
          while (before > 0 && std::isspace(static_cast<unsigned char>(args[before - 1]))) --before;
          const bool passed = before == 0 || std::string(",?:").find(args[before - 1]) != std::string::npos;
          const bool isName = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0;
          });
          if (passed && isName) {
            ++named;
            if (!MenuController::Instance->HasOperation(word)) missing.push_back(std::string(file) + ": " + word);
          }
          q = close;
        }
      }
    }
  }
  EXPECT_GT(named, 10);
  EXPECT_TRUE(missing.empty()) << "MenuController has no" << Lines(missing);
}

}  // namespace redline::test
