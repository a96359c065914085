// game_soak.cpp — Game::RunSoak: random play for a given time, with the process's resident
// memory sampled, to find what only long play shows (leaks, growth, crashes).
//
// Every frame the soak does what a restless player might: it clicks a random visible button of
// the open scene (garage menus, the map's pause and menus, event screens as they come up) now
// and then, and on a map it holds random driving inputs for random lengths and sometimes
// presses the pause key. So that every scene gets its turn, a scene open for longer than
// kSceneTurn of game time is left the way a player leaves it: the garage in turn by its two
// drive modes, a map or the race by the pause key and then the pause menu's GARAGE (where it
// has one); every third visit to the garage goes on to the circuit race (without random clicks
// meanwhile). Frames run as fast as they can (headless) at 1/60 s of game time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "core/scene_loader_manager.h"
#include "core/the_manager.h"
#include "gameplay/map/map_screen.h"
#include "garage/quit_game_button.h"
#include "platform/device/process_memory.h"
#include "platform/engine/engine.h"
#include "platform/input/scripted_events.h"
#include "platform/input/action_map.h"
#include "platform/render/gl_renderer.h"
#include "platform/sky/sky.h"
#include "platform/store/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_renderer.h"

namespace redline {

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kSceneTurn = 90;         // game seconds in one scene before the soak moves on
constexpr double kGarageBeforeRace = 10;  // game seconds in the garage before a visit to the race

// Whether a click on the button leaves the game (the soak plays for its whole time): the exit
// prompt's yes, and a button that is a QuitGameButton (the permission panel's quit).
bool Quits(const rl::Button& b) {
  if (b.gameObject()->GetComponent<QuitGameButton>()) return true;
  for (const rl::UiAction& a : b.onClick())
    if (a.operation() == "ExitGame") return true;
  return false;
}

void CollectButtons(rl::GameObject& o, std::vector<rl::Button*>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* b = o.GetComponent<rl::Button>(); b && b->interactable() && !Quits(*b)) out.push_back(b);
  for (auto& c : o.children()) CollectButtons(*c, out);
}

std::string SceneName(rl::Engine& engine) {
  return engine.activeScene() ? engine.activeScene()->name() : std::string("(none)");
}

// The settings a scene's memory depends on besides the scene itself: the graphics level, and
// on the open map whether traffic drives and whether it is night.
std::string SceneLook(const std::string& scene) {
  std::string look = "graphics " + std::to_string(TheManager::currentGraphicsLevel());
  if (scene == "Freeroam") {
    look += TheManager::scene.trafficMode ? ", traffic" : ", free";
    look += rl::Sky::Get().isNight() ? ", night" : ", day";
  }
  return look;
}

}  // namespace

int Game::RunSoak(double seconds, unsigned seed) {
  using clock = std::chrono::steady_clock;
  std::mt19937 random(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  const ScenarioHooks hooks = HooksForThisGame();
  const double sampleEvery = std::clamp(seconds / 60.0, 1.0, 30.0);

  struct Sample {
    double t;
    rl::ProcessMemory memory;
    std::string scene;
    std::string look;  // what the scene draws with: graphics level, traffic, day or night
  };
  std::vector<Sample> samples;
  std::map<std::string, long> framesInScene;
  long frames = 0, clicks = 0, sceneChanges = 0;
  std::string scene = SceneName(*engine_);
  double sceneSince = engine_->time().realtimeSinceStartup;
  std::string holding;     // the driving input held, until `holdUntil`
  std::string holdingKey;  // in the race, the key held down until then
  long garageTurns = 0;    // which drive mode the garage's turn ended with last
  long garageVisits = scene == "MainGarage" ? 1 : 0;
  long holdUntil = 0;

  // Escape, as a player presses it (down, one frame, up): pause on a map or in the race, back
  // one level in the garage.
  auto pressEscape = [&] {
    std::string why;
    hooks.key("Escape", true, why);
    hooks.stepFrame(kFrame);
    hooks.key("Escape", false, why);
  };

  InstallStopSignals();
  const auto start = clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
  auto sample = [&] {
    samples.push_back({elapsed(), rl::ProcessMemory::Sample(), scene, SceneLook(scene)});
    const rl::ProcessMemory& m = samples.back().memory;
    std::printf(
        "soak: t=%.0fs frames=%ld scene=%s rss=%.1f MB anon=%.1f MB file=%.1f MB heap=%.1f MB assets=%zu look=%s\n",
        samples.back().t, frames, scene.c_str(), m.residentMb, m.anonymousMb, m.fileMb, m.heapMb,
        engine_->resources().cachedCount(), samples.back().look.c_str());
    // In the window, what the renderer holds on the GPU side.
    if (auto* gl = dynamic_cast<const rl::GlRenderer*>(renderer_.get()))
      std::printf("soak: t=%.0fs gpu meshes=%zu textures=%zu programs=%zu ui images=%zu glyph atlas=%dx%d\n",
                  samples.back().t, gl->gpuMeshCount(), gl->gpuTextureCount(), gl->programCount(),
                  ui_ ? ui_->gpuImageCount() : 0, ui_ ? ui_->text().width() : 0, ui_ ? ui_->text().height() : 0);
    std::fflush(stdout);
  };
  sample();
  double nextSample = sampleEvery;
  while (elapsed() < seconds && !StopRequested()) {
    const bool driving = TheManager::handles.carController && !TheManager::scene.menu;
    // The circuit race's car is driven by its keys, as the racing kit reads them.
    const bool racing = !driving && SceneName(*engine_) == "RaceTrack" && engine_->time().timeScale > 0;
    std::string why;
    if (racing) {
      if (frames >= holdUntil) {
        static const char* kKeys[] = {"W", "W", "S", "A", "D", "Space"};
        if (!holdingKey.empty()) hooks.key(holdingKey, false, why);
        holdingKey = kKeys[random() % 6];
        hooks.key(holdingKey, true, why);
        holdUntil = frames + 10 + long(random() % 300);
      }
      if (chance(0.0005)) pressEscape();
    } else if (!holdingKey.empty()) {
      hooks.key(holdingKey, false, why);
      holdingKey.clear();
    }
    if (driving) {
      if (frames >= holdUntil) {
        static const char* kInputs[] = {"gas", "brake", "steer", "handbrake", "nitro"};
        if (!holding.empty()) hooks.input(holding, 0, why);
        holding = kInputs[random() % 5];
        const float value = holding == "steer" ? std::uniform_real_distribution<float>(-1, 1)(random)
                                               : std::uniform_real_distribution<float>(0, 1)(random);
        hooks.input(holding, value, why);
        holdUntil = frames + 10 + long(random() % 300);
      }
      if (chance(0.0005)) pressEscape();
    } else {
      holding.clear();
    }
    // A garage visit bound for the race holds its random clicks (which would often drive off
    // to the map first), so the race gets its turns whatever buttons the garage has.
    const bool inGarage = SceneName(*engine_) == "MainGarage";
    const bool raceBound = inGarage && garageVisits % 3 == 0;
    if (!raceBound && chance(driving || racing ? 0.002 : 0.02)) {
      std::vector<rl::Button*> buttons;
      if (engine_->activeScene())
        for (auto& r : engine_->activeScene()->roots()) CollectButtons(*r, buttons);
      for (auto& r : engine_->persistentScene().roots()) CollectButtons(*r, buttons);
      if (!buttons.empty()) {
        buttons[random() % buttons.size()]->Click();
        ++clicks;
      }
    }
    const double now = engine_->time().realtimeSinceStartup;
    // Every third visit to the garage goes on to the circuit race after a short look round, so
    // the race gets its turns however the other visits end (a random click on a drive mode
    // often leaves the garage before its turn is over).
    if (raceBound && now - sceneSince > kGarageBeforeRace) {
      SceneLoaderManager::LoadThroughLoader("RaceTrack");
      sceneSince = now;
    }
    // A scene's turn is over: leave it as a player would.
    if (now - sceneSince > kSceneTurn) {
      sceneSince = now;
      if (TheManager::scene.menu) {
        // In turn: free mode and traffic mode, both by the drive button. With another screen open
        // over the main menu, back one level and try again in a second.
        auto click = [&](const char* name) {
          rl::GameObject* o = engine_->Find(name);
          auto* b = o && o->activeInHierarchy() ? o->GetComponent<rl::Button>() : nullptr;
          return b && b->Click();
        };
        const bool left = click("driveButton") && click(garageTurns % 2 == 0 ? "freeModeButton" : "trafficModeButton");
        if (left) {
          ++garageTurns;
        } else {
          pressEscape();
          sceneSince = now - kSceneTurn + 1;
        }
      } else if (SceneName(*engine_) == "RaceTrack") {
        pressEscape();
      } else if (MapScreen::Instance && MapScreen::Instance->IsOpen()) {
        // The full map, if open, closes first: the pause comes with the next try a second later.
        pressEscape();
        sceneSince = now - kSceneTurn + 1;
      } else if (engine_->time().timeScale > 0) {
        // The pause key, then a second later the pause menu's way back to the garage.
        pressEscape();
        sceneSince = now - kSceneTurn + 1;
      } else {
        rl::GameObject* garage = engine_->Find("garageButton");
        auto* b = garage && garage->activeInHierarchy() ? garage->GetComponent<rl::Button>() : nullptr;
        if (!(b && b->Click()) && !engine_->Invoke("BackToGarageButton")) pressEscape();
      }
    }
    hooks.stepFrame(kFrame);
    ++frames;
    ++framesInScene[SceneName(*engine_)];
    if (SceneName(*engine_) != scene) {
      scene = SceneName(*engine_);
      sceneSince = engine_->time().realtimeSinceStartup;
      ++sceneChanges;
      if (scene == "MainGarage") ++garageVisits;
    }
    store_->RetryPending();
    if (engine_->quitRequested()) break;
    if (elapsed() >= nextSample) {
      sample();
      nextSample += sampleEvery;
    }
  }
  sample();

  // Memory once warmed up: the samples after the first tenth of the run (or the first minute).
  const double warm = std::min(60.0, seconds / 10);
  std::vector<const Sample*> kept;
  for (const Sample& s : samples)
    if (s.t >= warm) kept.push_back(&s);
  if (kept.empty()) kept.push_back(&samples.back());
  // First, last, lowest and highest of one figure over the kept samples.
  auto report = [&](const char* what, double rl::ProcessMemory::*figure) {
    const double first = kept.front()->memory.*figure, last = kept.back()->memory.*figure;
    double lo = first, hi = first;
    for (const Sample* s : kept) lo = std::min(lo, s->memory.*figure), hi = std::max(hi, s->memory.*figure);
    std::printf(
        "soak: %s after warm-up (%.0f s): first %.1f MB, last %.1f MB, min %.1f, max %.1f (%+.1f%% first to last)\n",
        what, warm, first, last, lo, hi, first > 0 ? 100.0 * (last - first) / first : 0.0);
  };
  std::string scenes;
  for (auto& [name, n] : framesInScene) scenes += (scenes.empty() ? "" : ", ") + name + " " + std::to_string(n);
  std::printf("soak: %.0f s, %ld frames, %ld clicks, %ld scene changes; frames per scene: %s\n", elapsed(), frames,
              clicks, sceneChanges, scenes.c_str());
  report("resident memory", &rl::ProcessMemory::residentMb);
  report("of it the process's own pages", &rl::ProcessMemory::anonymousMb);
  report("of it pages read from files", &rl::ProcessMemory::fileMb);
  report("heap in use", &rl::ProcessMemory::heapMb);
  // The same scene with the same look early and late in the run: what grows there is not the
  // difference between a garage and a map, nor between the graphics levels (the finer ones
  // draw into larger targets and hold more on the GPU side).
  std::map<std::string, std::vector<const Sample*>> byScene;
  for (const Sample* s : kept) byScene[s->scene + " (" + s->look + ")"].push_back(s);
  for (auto& [name, in] : byScene) {
    if (in.size() < 2) continue;
    double hi = 0;
    for (const Sample* s : in) hi = std::max(hi, s->memory.residentMb);
    const rl::ProcessMemory &first = in.front()->memory, &last = in.back()->memory;
    std::printf(
        "soak: in %s (%zu samples): resident first %.1f MB, last %.1f MB, max %.1f (%+.1f%%); heap first %.1f MB, "
        "last %.1f MB\n",
        name.c_str(), in.size(), first.residentMb, last.residentMb, hi,
        100.0 * (last.residentMb - first.residentMb) / first.residentMb, first.heapMb, last.heapMb);
  }
  if (memoryReturns_.count > 0)
    std::printf("soak: free memory handed back %d times, %.2f ms on average, %.2f ms at most\n", memoryReturns_.count,
                memoryReturns_.totalMs / memoryReturns_.count, memoryReturns_.maxMs);
  store_->Flush();
  // Cut short, the soak did not show what it was run for: say why, and fail when the game
  // itself (not the one who ran it) ended the play.
  if (engine_->quitRequested() && elapsed() < seconds) {
    std::printf("soak: the game quit after %.0f s of %.0f (in %s); the soak is cut short\n", elapsed(), seconds,
                scene.c_str());
    return 1;
  }
  if (StopRequested() && elapsed() < seconds)
    std::printf("soak: stopped by a signal after %.0f s of %.0f\n", elapsed(), seconds);
  return 0;
}

}  // namespace redline
